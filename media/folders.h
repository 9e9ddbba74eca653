#pragma once
// Where the game's files live. A portable program folder holds everything; an
// installed game reads its content from the shared data folder and keeps what it
// writes (start.dat, logs, saved games) in the player's own data folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct GameFolders {
  QString content;  // qst/, gfx/, sfx/, gfx.ini
  QString data;     // start.dat, logs/, save/
  bool portable = false;
  bool dataWritable = true;  // false: nothing the game writes will last (no saves)
  bool logsWritable = true;  // false: the rotation logs cannot be kept (saves may still work)
  QString dataShown;         // how messages name the data folder (empty: as `data`)

  // The full path of a relative game path ("qst/01-001.qst", "\\sfx\\bgm1.wav", "save/01.sav").
  QString Path(const QString& relative) const;
  // True for the paths the game writes: start.dat, logs/…, save/….
  static bool IsPlayerData(const QString& relative);
};

struct FolderCandidates {
  QString programDir;         // the folder of the running program
  QStringList installedData;  // where an installed game's content may be, in order
  // As the environment gives them, bytes and all: a folder name need not be UTF-8.
  QByteArray xdgDataHome;  // $XDG_DATA_HOME, may be empty
  QByteArray home;         // $HOME
};

// The folder beside the program is used when it holds the content and can be written;
// otherwise the first installed data folder that holds the content, with the player's
// data folder created on the way. Never fails: a folder that cannot be made leaves
// dataWritable false. A player's folder whose name is no UTF-8 (and so has no QString
// that names it) is still that folder: it is opened by its bytes and named through
// the open descriptor ("/proc/self/fd/N"), which stays open for the whole run.
GameFolders ResolveGameFolders(const FolderCandidates& where);

// The candidates for this program: beside it, ../share/otazovna, ../../share/otazovna,
// the data folder it was installed for, and the environment's XDG_DATA_HOME and HOME.
FolderCandidates DefaultFolderCandidates(const QString& programDir);
