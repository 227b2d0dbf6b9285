/*
 * Turns a dictionary item into the values a view draws. Both panel and square build on picture,
 * which fills in the word, image, colour and spoken name, and then add their own box size or
 * border. Translation, image source and substitute caption come from the quiz controller passed
 * in.
 */
#include "shared/quiz/quiz_option.h"

#include "core/base/dictbase_controller.h"
#include "core/services/loc_service.h"
#include "data/models/dictbase_model.h"
#include "data/providers/content_paths.h"
#include "utils/color_ext.h"

QuizOption QuizOption::panel(const DictItem &item, const DictBaseController &quiz, int side,
                             std::optional<int> captionSize) {
    // Only an item without a picture gets a caption here; one with a picture is drawn bare.
    const QString caption = DictBaseController::IsNoimage(item) ? quiz.NoimageTxt(item) : QString();
    QuizOption option = picture(item, quiz, 0x00000000, 0, caption, QString());
    if (captionSize)
        option.captionSize = *captionSize;
    option.boxWidth = side;
    option.boxHeight = side;
    return option;
}

QuizOption QuizOption::picture(const DictItem &item, const DictBaseController &quiz, QRgb failback,
                               int position, const QString &caption, const QString &keyHint) {
    QuizOption option;
    option.position = position;
    option.upperName = item.name.toUpper();
    option.hasPicture = !DictBaseController::IsNoimage(item);
    // A word shown by its colour alone, or by its caption, has nothing drawn over the box.
    if (item.image && !item.image->isEmpty() && !isFakePicturePath(*item.image) && quiz.repo())
        option.image = quiz.repo()->getImageProvider(item.image);
    // The failback replaces a missing or malformed colour, but an unknown colour name comes out
    // transparent.
    option.background = QColor::fromRgba(HexColor::fromHexOr(item.bg, failback));
    option.caption = caption;
    option.keyHint = keyHint;
    // Trimmed first, so a translation of blanks alone counts as missing and the caption, then the
    // key, gets its turn.
    const QString translation = quiz.GetTranslation(item).value_or(QString()).trimmed();
    if (!translation.isEmpty())
        option.accessibleName = translation;
    else if (!caption.trimmed().isEmpty())
        option.accessibleName = caption;
    else
        option.accessibleName = LocService::I()->Acc_PictureF(keyHint);
    return option;
}

QuizOption QuizOption::square(const DictItem &item, const DictBaseController &quiz, int position,
                              const QString &caption) {
    // Positions count from 0 and keys from 1: the option at position 0 shows "1".
    QuizOption option = picture(item, quiz, 0x00000000, position, caption, QString::number(position + 1));
    option.borderColor = QColor(0xFF9E9E9E);
    option.borderWidth = 1;
    return option;
}

bool QuizOption::captionSuppressed(const DictItem &item) {
    // A missing nameAnswer gives false; only one that is present and empty suppresses the caption.
    return item.nameAnswer && item.nameAnswer->isEmpty();
}
