#pragma once

#include "core/own_words/word_filler.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The words of the list being edited, one row each. The editor's controller changes them; the
// view only reads (a list of thousands of words is never described again as a whole).
class WordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the list editor")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        EnglishRole = Qt::UserRole + 1,
        TranscriptionRole,
        TranslationRole,
        TranslationOffersRole,
        EmojiRole,
        EmojiOffersRole,
        // The emoji offered with "none" last, and where the chosen one is among them.
        PictureChoicesRole,
        PictureIndexRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<OwnWord> &words() const { return m_words; }
    [[nodiscard]] const OwnWord *at(int row) const;
    // The pictures a row offers: the emoji on offer (the chosen one first when it is not among
    // them), then "no picture" as an empty text.
    [[nodiscard]] static QStringList pictureChoices(const OwnWord &word);
    void reset(QList<OwnWord> words);
    void append(const QList<OwnWord> &words);
    void remove(int row);
    // Replaces one row's word; false when the row is not there.
    bool replace(int row, const OwnWord &word);

signals:
    void countChanged();

private:
    QList<OwnWord> m_words;
};
