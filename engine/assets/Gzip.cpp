/*
 * Compresses and inflates gzip data in memory with zlib. Compression runs in one call into a
 * buffer sized for the worst case, while decompression grows its output chunk by chunk up to the
 * caller's limit. Errors are thrown as GzipError after the zlib state has been released.
 */
#include "engine/assets/Gzip.h"

#include <algorithm>
#include <string>

#include <zlib.h>

namespace engine {
namespace {

// zlib's window bits for the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
// Output grows in steps of this much, so a small stream never reserves a large buffer up front.
constexpr std::size_t kInflateChunk = 64 * 1024;

} // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw GzipError("gzip: the compressor could not start");
    }
    // deflateBound depends on the settings given to deflateInit2, so it must come after it. With
    // that much room, the single Z_FINISH call below can complete the stream.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    // Comes before the result check so that the throw does not skip it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw GzipError("gzip: compression did not finish");
    }
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> bytes, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        throw GzipError("gzip: the decompressor could not start");
    }
    std::vector<std::uint8_t> out;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        // Getting here means the stream has not ended, so a full output is treated as too large.
        if (out.size() >= maxBytes) {
            inflateEnd(&stream);
            throw GzipError("gzip: the payload inflates past " + std::to_string(maxBytes) + " bytes");
        }
        const std::size_t before = out.size();
        // Never zero after the check above, and never past the limit: with maxBytes 100000 the
        // first round gets 65536 bytes and the second at most 34464.
        const std::size_t room = std::min(kInflateChunk, maxBytes - before);
        out.resize(before + room);
        // Taken anew each round, because resize may have moved the buffer.
        stream.next_out = out.data() + before;
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the unused part, so out.size() counts only real output: 65536 offered with
        // 65436 left over keeps 100 bytes.
        out.resize(before + (room - stream.avail_out));
        if (result == Z_STREAM_END) {
            break;
        }
        // Spare output space with no input left means the stream wants bytes that will not come. A
        // full output is no error, since zlib may still hold data for the next round.
        if (result != Z_OK || (stream.avail_in == 0 && stream.avail_out != 0)) {
            const std::string reason = stream.msg != nullptr ? stream.msg : "the stream is cut short";
            inflateEnd(&stream);
            throw GzipError("gzip: " + reason);
        }
    }
    inflateEnd(&stream);
    return out;
}

} // namespace engine
