#pragma once

#include <QApplication>

#include <memory>

// The application with its name and desktop id. Where Qt cannot start it
// ends the process with exit code 1 instead of an abort: a missing display
// is said in one sentence, any other cause in Qt's own words.
std::unique_ptr<QApplication> createApplication(int &argc, char **argv);
