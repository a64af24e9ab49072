#pragma once

#include <array>
#include <cstdint>

// The answers of the question dialog, one bit each; the same bits form the
// mask of the buttons it shows. 0 means no button was pressed.
enum DialogAnswer : int32_t {
  ANSWER_NONE = 0,
  ANSWER_OK = 1,
  ANSWER_CANCEL = 2,
  ANSWER_YES = 4,
  ANSWER_NO = 8,
  ANSWER_EASY = 16,
  ANSWER_MEDIUM = 32,
  ANSWER_HARD = 64,
  ANSWER_CONTINUE = 128,
  ANSWER_HERVATTEN = 256,
  ANSWER_NIEUW_SPEL = 512,
};

struct AnswerButton {
  int32_t code;
  const char *componentName;
};

// The dialog's answer buttons, in the order they stand in their row, left to
// right.
constexpr std::array<AnswerButton, 10> ANSWER_BUTTONS = {{
    {ANSWER_OK, "QUESTION_BUTTON_OK"},
    {ANSWER_CANCEL, "QUESTION_BUTTON_CANCEL"},
    {ANSWER_YES, "QUESTION_BUTTON_YES"},
    {ANSWER_NO, "QUESTION_BUTTON_NO"},
    {ANSWER_EASY, "QUESTION_BUTTON_EASY"},
    {ANSWER_MEDIUM, "QUESTION_BUTTON_MEDIUM"},
    {ANSWER_HARD, "QUESTION_BUTTON_HARD"},
    {ANSWER_CONTINUE, "QUESTION_BUTTON_CONTINUE"},
    {ANSWER_HERVATTEN, "QUESTION_BUTTON_HERVATTEN"},
    {ANSWER_NIEUW_SPEL, "QUESTION_BUTTON_NIEUW_SPEL"},
}};
