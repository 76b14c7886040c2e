/*
 * Reads a WAVE file into memory and checks that it is a format the rest of the program can take.
 * Load turns a resource path into a file name and hands the bytes to Parse, which walks the chunks
 * in file order, keeps the format and sample chunks and skips the others. The checks on channels,
 * sample width and rate come after the walk, and the caller's clip is written only once they have
 * all passed.
 */
#include "platform/audio/WavClip.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"

namespace {
// Does no bounds check; the caller must know that four bytes exist at this offset. Each byte is
// widened before shifting so that the top one cannot overflow a signed int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}
}  // namespace

bool WavClip::Parse(const std::vector<uint8_t>& bytes, WavClip& out, std::string& error) {
    if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return false;
    }
    WavClip clip;
    bool haveFormat = false, haveData = false;
    // The first chunk follows the 12-byte file header. A format chunk at 12 with size 16 has its
    // body at 20, so the next chunk starts at 36.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps the subtraction from going below zero, whereas adding size to
        // body could wrap where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "the format chunk is too short";
                return false;
            }
            // PCM, plainly or as the extensible format's PCM sub-format.
            constexpr uint16_t Pcm = 1, Extensible = 0xFFFE;
            const uint16_t tag = Le16(bytes, body);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format, at offset 24, hence the larger size needed before reading it.
            const bool pcm = tag == Pcm || (tag == Extensible && size >= 40 && Le16(bytes, body + 24) == Pcm);
            if (!pcm) {
                error = "only PCM samples are read";
                return false;
            }
            clip.channels = Le16(bytes, body + 2);
            // A rate too large for int turns negative here and is refused by the check below.
            clip.sampleRate = static_cast<int>(Le32(bytes, body + 4));
            clip.bitsPerSample = Le16(bytes, body + 14);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            clip.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                             bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
            haveData = true;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no sample data" : "no format chunk";
        return false;
    }
    if ((clip.channels != 1 && clip.channels != 2) || (clip.bitsPerSample != 8 && clip.bitsPerSample != 16) ||
        clip.sampleRate <= 0) {
        error = "unsupported format: " + std::to_string(clip.channels) + " channels of " +
                std::to_string(clip.bitsPerSample) + "-bit samples at " + std::to_string(clip.sampleRate) +
                " Hz";
        return false;
    }
    const size_t frame = static_cast<size_t>(clip.channels * clip.bitsPerSample / 8);
    // Drops an incomplete last frame: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000.
    // The checks above ensure that the frame size is not zero.
    clip.data.resize(clip.data.size() - clip.data.size() % frame);
    out = std::move(clip);
    return true;
}

bool WavClip::Load(const std::string& resourcePath, WavClip& out, std::string& error) {
    if (!Resources::IsResourcePath(resourcePath)) {
        error = "\"" + resourcePath + "\" is not a resource path";
        return false;
    }
    const std::string file = Content::Root() + "/Resources/" + resourcePath + ".wav";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Parse(bytes, out, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}
