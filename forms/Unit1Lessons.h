#pragma once

#include "forms/Unit1.h"

#include <array>

// The lessons of the Options menu, one row each, and the finger guide of the alphabet drill.
namespace Unit1Lessons {

struct Lesson {
    const char* mode;                // Unit1::lessonmode while the lesson is chosen
    const char* menuItem;            // the item of the Options menu that chooses it,
    const char* caption;             //   the item's caption
    void (Tmain::*choose)(QObject*); //   and its handler
    const char* text;                // what the lesson box shows
    const char* firstHint;           // the hint line once chosen; nullptr: left as it is
    bool timed;                      // File > Start runs the clock
    void (Tmain::*keyPress)();       // what a key pressed in the typing box does
};

inline constexpr Lesson phrase = {
    .mode = "phrase",
    .menuItem = "Beginner1",
    .caption = "&Phrases",
    .choose = &Tmain::Beginner1Click,
    .text = "Now is the time for all good men to come to the aid of the party.  "
            "Now is the time for all good men to come to the aid of the party.",
    .firstHint = nullptr,
    .timed = true,
    .keyPress = &Tmain::phraseKeyPress,
};

inline constexpr Lesson alphabet = {
    .mode = "alpha",
    .menuItem = "Alphabet1",
    .caption = "&Alphabet",
    .choose = &Tmain::Alphabet1Click,
    .text = "abcdefghijklmnopqrstuvwxyz1234567890",
    .firstHint = "A - Use left hand 5th-pinky finger",
    .timed = false,
    .keyPress = &Tmain::alphabetKeyPress,
};

// In the order of the Options menu.
inline constexpr const Lesson* lessons[] = {&phrase, &alphabet};

// The phrase test ends at a key pressed while the typed text is this much shorter than the
// lesson box's text.
inline constexpr int phraseEndMargin = 4;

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
