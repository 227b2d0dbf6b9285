#pragma once

#include <QString>
#include <QStringList>

// The English words of one of our word tables (content/dicts/<name>.tsv), in order; empty when
// the table cannot be read.
QStringList englishWordsOf(const QString &tablePath);
