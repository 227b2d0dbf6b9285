/*
 * Collects the first tab-separated column of a word table, passing over blank lines, settings and
 * the column names.
 */
#include "word_tables.h"

#include <QFile>

QStringList englishWordsOf(const QString &tablePath) {
    QFile file(tablePath);
    QStringList words;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    // Settings lines start with "#"; the first other line names the columns.
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // True just once, for the first line to get this far, so later rows are kept.
        if (std::exchange(header, false))
            continue;
        words << line.section(QLatin1Char('\t'), 0, 0);
    }
    return words;
}
