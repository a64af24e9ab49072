#pragma once

#include <string>

// The day's dialogs as the tests describe them: each 400 x 300 with 80 x 40
// buttons (four frames of 40 in 160); the scenario's text is 200 x 50 at
// y 60, and the end of the day's continue waits for the count.
inline const std::string DAY_DIALOG_DESCRIPTIONS = R"(
  <StartDayDialog id="DIALOG_STARTDAY" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_TARGET_NUMBER" y="40" width="200" height="20" autofitsize="false"/>
      <Button name="BUTTON_BEGIN" x="100" y="200" width="80" height="160"/>
    </Vector>
  </StartDayDialog>
  <EndDayDialog id="DIALOG_ENDDAY" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_WHATYOUGOT_NUMBER" y="40" width="200" height="20" autofitsize="false"/>
      <Label name="LABEL_TARGET_NUMBER" y="70" width="200" height="20" autofitsize="false"/>
      <Label name="LABEL_TOTAL_NUMBER" y="100" width="200" height="20" autofitsize="false"/>
      <Button name="BUTTON_CONTINUE" x="100" y="200" width="80" height="160"
              enabled="false"/>
    </Vector>
  </EndDayDialog>
  <GameOverDialog id="DIALOG_GAMEOVER" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_GAMEOVER" y="40" width="300" height="20" autofitsize="false"/>
      <Button name="BUTTON_TRYAGAIN" x="50" y="200" width="80" height="160"/>
      <Button name="BUTTON_QUIT" x="250" y="200" width="80" height="160"/>
    </Vector>
  </GameOverDialog>
  <ScenarioCompleteDialog id="DIALOG_SCENARIOCOMPLETE" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_TEXT" y="60" width="200" height="50" autofitsize="false"/>
      <Button name="BUTTON_OK" x="100" y="250" width="80" height="160"/>
    </Vector>
  </ScenarioCompleteDialog>
  <PauseDialog id="DIALOG_GAME_PAUSE" width="400" height="300"/>
  <GameMenuDialog id="DIALOG_GAME_MENU" width="400" height="300">
    <Vector id="components">
      <Button name="BUTTON_MENU_CONTINUE" x="50" y="200" width="80" height="160"/>
      <Button name="BUTTON_MENU_STOP" x="250" y="200" width="80" height="160"/>
    </Vector>
  </GameMenuDialog>)";
