#pragma once

#include <cstdint>

// Where a customer is in its visit. The values are those the debug overlay
// and the state handlers are keyed by.
enum class CustomerState : int32_t {
  GH_LF_TBL = 0,
  GM_WFGH = 1,
  WLK_TBL = 2,
  WFG_TBL = 3,
  SIT_ORD = 4,
  SIT_EAT = 5,
  // Both ghost states show as "GHOST".
  GHOST = 6,
  GHOST_WALK = 7,
  LOOK_ORD_Q = 8,
  WLK_ORD_Q = 9,
  Q_ORD_STND = 10,
  Q_ORD_WLK = 11,
  WT_PAY = 12,
  WLK_BK2_TBL_Q_FULL = 13,
  WLK_EXIT = 14,
  ENTER = 15,
  FADE = 16,
};
