/*
 * Passes the parent to QObject and leaves destruction at its default.
 */
#include "core/base/screen_controller.h"

ScreenController::ScreenController(QObject *parent) : QObject(parent) {}

ScreenController::~ScreenController() = default;
