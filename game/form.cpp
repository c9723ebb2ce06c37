/*
 * Holds the built-in interface texts and sets up the form with a new world and its own copy of
 * those texts, so Line has something to return as soon as the form exists.
 */
#include "game/form.h"

// An entry's position is the number Line takes, so reordering the table changes what each number
// shows.
const char* const kResourceLines[kInterfaceLineCount] = {"Pause",
                                                         "Continue",
                                                         "Save&Exit",
                                                         "End game",
                                                         "Vorli",
                                                         "Score",
                                                         "Congratulations!",
                                                         "You got",
                                                         "place in highscores!",
                                                         "Name",
                                                         "Locked",
                                                         "st",
                                                         "nd",
                                                         "rd",
                                                         "th",
                                                         "Level",
                                                         "Load saved game"};

Tvform::Tvform()
    : World(std::make_unique<TWorld>()),
      Langu(std::begin(kResourceLines), std::end(kResourceLines)) {}

// Returns a reference, so a number out of range needs a string that outlives the call. With 17
// lines loaded, 16 gives the last one, while -1 and 17 give the empty text.
const std::string& Tvform::Line(int n) const {
  static const std::string empty;
  return n >= 0 && n < static_cast<int>(Langu.size()) ? Langu[n] : empty;
}
