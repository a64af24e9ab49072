#pragma once

#include <string>

// The day's dialogs as the tests describe them: each 400 x 300 with 80 x 40
// buttons (four frames of 40 in 160). The start of the day's markers are
// 20 x 20 at x 20, 40, ... 200, y 250, its ring at (300, 100); the end of
// the day's continue waits for the count; the game over's header holds the
// day's directive; the scenario's text, at y 60, is written in the fixture
// font "FONT_FIXTURE" of the section "default" and sized to its text.
inline const std::string DAY_DIALOG_DESCRIPTIONS = R"(
  <StartDayDialog id="DIALOG_STARTDAY" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_RESTAURANT_HEADER" y="10" width="300" height="20" autofitsize="false"/>
      <StyleLabel name="LABEL_RESTAURANT_DESC_A" y="70" width="300" height="20"/>
      <StyleLabel name="LABEL_RESTAURANT_DESC_B" y="100" width="300" height="20"/>
      <Sprite name="NUMBER1" x="20" y="250" width="20" height="20"/>
      <Sprite name="NUMBER2" x="40" y="250" width="20" height="20"/>
      <Sprite name="NUMBER3" x="60" y="250" width="20" height="20"/>
      <Sprite name="NUMBER4" x="80" y="250" width="20" height="20"/>
      <Sprite name="NUMBER5" x="100" y="250" width="20" height="20"/>
      <Sprite name="NUMBER6" x="120" y="250" width="20" height="20"/>
      <Sprite name="NUMBER7" x="140" y="250" width="20" height="20"/>
      <Sprite name="NUMBER8" x="160" y="250" width="20" height="20"/>
      <Sprite name="NUMBER9" x="180" y="250" width="20" height="20"/>
      <Sprite name="NUMBER10" x="200" y="250" width="20" height="20"/>
      <Sprite name="CIRCLE" x="300" y="100" width="30" height="30"/>
      <Label name="LABEL_TARGET_NUMBER" y="40" width="200" height="20" autofitsize="false"/>
      <Button name="BUTTON_BEGIN" x="100" y="200" width="80" height="160"/>
    </Vector>
  </StartDayDialog>
  <EndDayDialog id="DIALOG_ENDDAY" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_HEADER" y="10" width="300" height="20" autofitsize="false"/>
      <Label name="LABEL_WHATYOUGOT_NUMBER" y="40" width="200" height="20" autofitsize="false"/>
      <Label name="LABEL_TARGET_NUMBER" y="70" width="200" height="20" autofitsize="false"/>
      <Label name="LABEL_TOTAL_NUMBER" x="200" y="100" width="200" height="20" autofitsize="false"/>
      <Button name="BUTTON_CONTINUE" x="100" y="200" width="80" height="160"
              enabled="false"/>
    </Vector>
  </EndDayDialog>
  <GameOverDialog id="DIALOG_GAMEOVER" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_HEADER" text="Day %d lost" y="10" width="300" height="20"
             autofitsize="false"/>
      <Label name="LABEL_GAMEOVER" y="40" width="300" height="20" autofitsize="false"/>
      <Button name="BUTTON_TRYAGAIN" x="50" y="200" width="80" height="160"/>
      <Button name="BUTTON_QUIT" x="250" y="200" width="80" height="160"/>
    </Vector>
  </GameOverDialog>
  <ScenarioCompleteDialog id="DIALOG_SCENARIOCOMPLETE" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_TEXT" textid="TEXT_SCENARIOCOMPLETE_TEXT" font="FONT_FIXTURE"
             section="default" y="60"/>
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
