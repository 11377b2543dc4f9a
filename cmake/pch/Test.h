// What the test programs share: the standard headers, the JSON library and GoogleTest with its mocks.
#pragma once

#include "Standard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
