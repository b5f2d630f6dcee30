#pragma once

#include <QJsonArray>
#include <QWidget>

// Describes what a user sees in the window: its controls, and the texts and pictures that it draws, back to front.
QJsonArray ReadScreen(QWidget& window);
