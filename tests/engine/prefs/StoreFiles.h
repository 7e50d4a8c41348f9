#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

// Byte-level handling of settings files and counting in what a store said, for the storage tests.
class StoreFiles {
public:
    StoreFiles() = delete;

    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Byte 18 of an SQLite header is the version that may write the file, byte 19 the one that may
    // read it; above 2 only a newer SQLite may.
    static void SetHeaderByte(const std::string& path, size_t at, char value) {
        std::string bytes = ReadBytes(path);
        bytes[at] = value;
        WriteBytes(path, bytes);
    }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};
