#pragma once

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
