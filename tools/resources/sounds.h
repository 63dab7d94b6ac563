#pragma once
// The sounds of the program, synthesized: short clicks, whooshes, chimes and applause.

#include <cstdint>
#include <string>
#include <vector>

namespace cardvale::resources {

struct NamedSound {
    std::string name;
    std::vector<std::uint8_t> wave;  // a complete RIFF WAVE file, 16-bit mono PCM
};

// Every sound the program plays, under its resource name ("New", "Card_down", "Won", ...).
std::vector<NamedSound> Sounds();

}  // namespace cardvale::resources
