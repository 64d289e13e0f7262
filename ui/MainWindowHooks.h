#pragma once

#include <functional>

class QWidget;

// The steps of the main window's life that belong to the program as a whole:
// the program end supplies them, the window runs them at its moments.
struct MainWindowHooks
{
    std::function<void(QWidget *window)> loadSettings; // first step of FormCreate
    std::function<void(QWidget *window)> checkForUpdates; // second step of FormCreate
    std::function<void(QWidget *window)> saveSettings; // last step of FormClose
    std::function<void()> protectFiles;                // FormDestroy
};
