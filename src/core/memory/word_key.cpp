/*
 * Normalises the text, then strips closing marks one by one, so "Wait ?!" gives "wait".
 */
#include "core/memory/word_key.h"

QString wordKey(const QString &english) {
    QString key = english.normalized(QString::NormalizationForm_KC).toLower().simplified();
    static const QString closing = QStringLiteral(".,!?;:\u2026");
    while (!key.isEmpty() && (closing.contains(key.back()) || key.back().isSpace()))
        key.chop(1);
    return key;
}
