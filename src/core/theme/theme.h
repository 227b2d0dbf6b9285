/*
 * Holds the application's palette as a QML singleton whose members are exposed as constant
 * properties. No change signal is declared, so bindings that have already read a colour would not
 * follow a later change to a member.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application's fixed colours; the look is the same in the system's light and dark modes.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor appBarColor MEMBER appBarColor CONSTANT)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
    Q_PROPERTY(QColor accentColor MEMBER accentColor CONSTANT)
    Q_PROPERTY(QColor errorScreenColor MEMBER errorScreenColor CONSTANT)
    Q_PROPERTY(QColor ratingFilled MEMBER ratingFilled CONSTANT)
    Q_PROPERTY(QColor ratingEmpty MEMBER ratingEmpty CONSTANT)
    Q_PROPERTY(QColor spinnerColor MEMBER spinnerColor CONSTANT)
    Q_PROPERTY(QColor rightColor MEMBER rightColor CONSTANT)
    Q_PROPERTY(QColor wrongColor MEMBER wrongColor CONSTANT)

public:
    using QObject::QObject;

    // Bar, accent and spinner repeat one value, so changing that shade means editing all three.
    // Hex values read as 0xAARRGGBB, and the FF in front keeps the literal unsigned, which picks
    // QColor's QRgb constructor.
    QColor appBarColor{0xFF9C27B0};
    QColor appBarForeground{Qt::white};
    QColor accentColor{0xFF9C27B0};
    QColor errorScreenColor{0xFF8BC34A};
    QColor ratingFilled{0xFF9B57C6};
    QColor ratingEmpty{0xFF9E9E9E};
    QColor spinnerColor{0xFF9C27B0};
    QColor rightColor{0xFF4CAF50};
    QColor wrongColor{0xFFF44336};
};
