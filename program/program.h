#pragma once
// Program start shared by the game and the headless driver.
#include <QString>
#include <optional>

class QObject;
class Runtime;
class Stage;
enum class DisplayRequest;

namespace program {

// Registers every screen class with the stage and binds the places.
void RegisterScreens(Stage& stage);

// What a second copy of the game on the same program folder says before it ends.
inline const QString kAlreadyRunning =
    QStringLiteral("Hra už běží. Z jedné složky lze najednou spustit jen jednu hru.");

// The display options of the game and the driver, for one run: --window,
// --fullscreen and --ask-display; any other text is none of them.
std::optional<DisplayRequest> DisplayRequestOf(const QString& option);

// Removes what writes cut short by a killed game left in the player's folder
// (its own temporary files only). Run once the folder is this game's alone.
void RemoveStaleTemporaries(const QString& dataDir);

// Ending the process from outside (SIGTERM, Ctrl+C) ends the game orderly: the
// signal is noted at once (long checks inside a handler stop at it) and the
// event loop then ends the program. `owner` holds what listens for it.
void EndOnSignals(Runtime& rt, QObject* owner);

// Shows the program's first screen.
void Start(Stage& stage);

}  // namespace program
