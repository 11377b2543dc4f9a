/*
 * Settles the result before raising Completed, so handlers see final state.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine {

void AsyncOperation::Finish(bool failed) {
    progress_ = 1.0f;
    done_ = true;
    failed_ = failed;
    completed_.Invoke(*this);
}

} // namespace engine
