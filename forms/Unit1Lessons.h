#pragma once

#include <array>

// The two lessons' texts and the finger guide of the alphabet drill.
namespace Unit1Lessons {

inline constexpr const char* phrase =
    "Now is the time for all good men to come to the aid of the party.  "
    "Now is the time for all good men to come to the aid of the party.";

inline constexpr const char* alphabet = "abcdefghijklmnopqrstuvwxyz1234567890";

// The phrase test ends at a key pressed while the typed text is this much shorter than the
// lesson box's text.
inline constexpr int phraseEndMargin = 4;

inline constexpr const char* firstHint = "A - Use left hand 5th-pinky finger";

// The hint shown at a key pressed while the typing box holds n characters: it names the
// character after the one being typed, with the hand and finger that strike it.
inline constexpr std::array<const char*, 35> hints = {
    "B - Use left hand 2nd-index finger",   // 0
    "C - Use left hand 3rd-middle finger",  // 1
    "D - Use left hand 3rd-middle finger",  // 2
    "E - Use left hand 3rd-middle finger",  // 3
    "F - Use left hand 2nd-index finger",   // 4
    "G - Use left hand 2nd-index finger",   // 5
    "H - Use right hand 2nd-index finger",  // 6
    "I - Use right hand 3rd-middle finger", // 7
    "J - Use right hand 2nd-index finger",  // 8
    "K - Use right hand 3rd-middle finger", // 9
    "L - Use right hand 4th finger",        // 10
    "M - Use right hand 2nd-index finger",  // 11
    "N - Use right hand 2nd-index finger",  // 12
    "O - Use right hand 4th finger",        // 13
    "P - Use right hand 5th-pinky finger",  // 14
    "Q - Use left hand 5th-pinky finger",   // 15
    "R - Use left hand 2nd-index finger",   // 16
    "S - Use left hand 4th finger",         // 17
    "T - Use left hand 2nd-index finger",   // 18
    "U - Use right hand 2nd-index finger",  // 19
    "V - Use left hand 2nd-index finger",   // 20
    "W - Use left hand 4th finger",         // 21
    "X - Use left hand 4th finger",         // 22
    "Y - Use right hand 2nd-index finger",  // 23
    "Z - Use left hand 5th-pinky finger",   // 24
    "1 - Use left hand 5th-pinky finger",   // 25
    "2 - Use left hand 5th-pinky finger",   // 26
    "3 - Use left hand 4th finger",         // 27
    "4 - Use left hand 3rd-middle finger",  // 28
    "5 - Use left hand 2nd-index finger",   // 29
    "6 - Use left hand 2nd-index finger",   // 30
    "7 - Use right hand 2nd-index finger",  // 31
    "8 - Use right hand 2nd-index finger",  // 32
    "9 - Use right hand 3rd-middle finger", // 33
    "0 - Use right hand 4th finger",        // 34
};

} // namespace Unit1Lessons
