#pragma once

#include <QApplication>

#include <memory>

// The application with its name and desktop id. Where no display can be
// opened it says so in one sentence and ends the process with exit code 1,
// instead of Qt's page of plugin details and an abort.
std::unique_ptr<QApplication> createApplication(int &argc, char **argv);
