#pragma once
// Program start shared by the game and the headless driver.
class Stage;

namespace program {

// Registers every screen class with the stage and binds the landmarks.
void RegisterScreens(Stage& stage);

// Shows the program's first screen.
void Start(Stage& stage);

}  // namespace program
