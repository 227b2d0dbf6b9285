/*
 * Holds the editor's words and serves them to the view as a flat list, with a role for each field
 * and for the picture choices worked out from them. The words change only through reset, append,
 * remove and replace, which send the model signals that keep views in step. at checks the row for
 * the other methods and gives a const pointer that holds only until the next change.
 */
#include "modules/my_words/word_list_model.h"

int WordListModel::rowCount(const QModelIndex &parent) const {
    // The list has no tree, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_words.size());
}

QStringList WordListModel::pictureChoices(const OwnWord &word) {
    QStringList choices = word.emojiOffers;
    // A picture in use that is not on offer goes first: A in use with B and C offered gives A, B,
    // C and the empty choice.
    if (!word.emoji.isEmpty() && !choices.contains(word.emoji))
        choices.prepend(word.emoji);
    choices << QString();
    return choices;
}

const OwnWord *WordListModel::at(int row) const {
    return row >= 0 && row < m_words.size() ? &m_words[row] : nullptr;
}

QVariant WordListModel::data(const QModelIndex &index, int role) const {
    const OwnWord *word = at(index.row());
    if (!word || index.parent().isValid())
        return {};
    switch (role) {
    case EnglishRole:
    case Qt::DisplayRole:
        return word->english;
    case TranscriptionRole:
        return word->transcription;
    case TranslationRole:
        return word->translation;
    case TranslationOffersRole:
        return word->translationOffers;
    case EmojiRole:
        return word->emoji;
    case EmojiOffersRole:
        return word->emojiOffers;
    case PictureChoicesRole:
        return pictureChoices(*word);
    case PictureIndexRole:
        // Always found: the emoji in use is among the choices, and an empty one matches the empty
        // entry.
        return int(pictureChoices(*word).indexOf(word->emoji));
    default:
        return {};
    }
}

QHash<int, QByteArray> WordListModel::roleNames() const {
    return {
        {EnglishRole, "english"},
        {TranscriptionRole, "transcription"},
        {TranslationRole, "translation"},
        {TranslationOffersRole, "translationOffers"},
        {EmojiRole, "emoji"},
        {EmojiOffersRole, "emojiOffers"},
        {PictureChoicesRole, "pictureChoices"},
        {PictureIndexRole, "pictureIndex"},
    };
}

void WordListModel::reset(QList<OwnWord> words) {
    beginResetModel();
    m_words = std::move(words);
    endResetModel();
    emit countChanged();
}

void WordListModel::append(const QList<OwnWord> &words) {
    // An empty insert would give a last row before the first, which beginInsertRows does not
    // accept.
    if (words.isEmpty())
        return;
    const int first = int(m_words.size());
    // The last row is inclusive: two words added to three take rows 3 to 4.
    beginInsertRows({}, first, first + int(words.size()) - 1);
    m_words.append(words);
    endInsertRows();
    emit countChanged();
}

void WordListModel::remove(int row) {
    if (!at(row))
        return;
    beginRemoveRows({}, row, row);
    m_words.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

bool WordListModel::replace(int row, const OwnWord &word) {
    if (!at(row))
        return false;
    m_words[row] = word;
    // No roles are named, so the view reads all of the row again, the picture choices included.
    emit dataChanged(index(row), index(row));
    return true;
}
