// The photos and voice notes of the demonstration company, made here so that
// the seed needs no file: small greyscale JPEGs of a drawn scene, and voice
// notes in Ogg Opus (silent: the service has no encoder of speech).
#pragma once

#include <string>

namespace ardoxa::missions {

// A baseline JPEG, 320 × 240; each variant draws the scene a little
// differently.
std::string demo_photo(int variant);

// An Ogg Opus file of `seconds` seconds of silence, mono, 48 kHz.
std::string demo_voice_note(int seconds);

}  // namespace ardoxa::missions
