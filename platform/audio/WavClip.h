// A sound clip read from a RIFF WAVE file of 8- or 16-bit PCM (plain or extensible), mono or stereo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavClip {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // The sample data as stored (interleaved, little-endian).
    std::vector<uint8_t> data;

    // Parses the bytes of a file; false with the reason in error when they are not such a file.
    static bool Parse(const std::vector<uint8_t>& bytes, WavClip& out, std::string& error);
    // The clip of a resource path ("Sounds/Tap" reads Resources/Sounds/Tap.wav of the content folder).
    static bool Load(const std::string& resourcePath, WavClip& out, std::string& error);
};
