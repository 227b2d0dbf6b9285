/*
 * Converts answer letters into the colours, border and spoken name of their tiles. describe
 * handles one letter, and describeAll wraps each result in a QVariant, in the letters' order, so
 * that QML can read the list.
 */
#include "shared/quiz/tile_face.h"

#include "core/ext/string_extensions.h"
#include "core/services/loc_service.h"
#include "data/models/answer_letter.h"

TileFace TileFace::describe(const AnswerLetter &letter) {
    TileFace face;
    face.text = letter.text;
    face.textColor = QColor::fromRgba(StringCasingExtension::toLetterColor(letter.text));
    face.isUsed = letter.isUsed;
    // Used is tested before selected, so a tile that is both is drawn grey.
    face.background = letter.isUsed       ? QColor(0xFFE0E0E0)
                      : letter.isSelected ? QColor(0xFFFFFDE7)
                                          : QColor(Qt::white);
    face.borderWidth = letter.isUsed ? 0 : 1;
    LocService *loc = LocService::I();
    // The empty test must come first: an empty text also trims to nothing and would otherwise be
    // announced as a space.
    const QString name = letter.text.isEmpty()             ? loc->Acc_EmptyTile()
                         : letter.text.trimmed().isEmpty() ? loc->Acc_SpaceTile()
                                                           : letter.text;
    // The name stays while the learner works on the tile; chosen and placed are its states.
    face.accessibleName = name;
    face.isSelected = letter.isSelected;
    return face;
}

QVariantList TileFace::describeAll(const QList<AnswerLetter> &letters) {
    QVariantList faces;
    faces.reserve(letters.size());
    for (const AnswerLetter &letter : letters)
        faces.append(QVariant::fromValue(describe(letter)));
    return faces;
}
