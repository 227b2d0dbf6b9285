#pragma once

#include <QString>

// The names of the application's screens. Screens open each other by these names through the
// navigator; which controller and view a name stands for is known only to the route table.
namespace RouteName {
inline const QString Home = QStringLiteral("/home");
inline const QString About = QStringLiteral("/about");
inline const QString Settings = QStringLiteral("/settings");
inline const QString NotFound = QStringLiteral("/not-found");
inline const QString Module = QStringLiteral("/module");
inline const QString DictCard = QStringLiteral("/dict-card");
inline const QString DictSelTf = QStringLiteral("/dict-sel-tf");
inline const QString Onboarding = QStringLiteral("/onboarding");
inline const QString UpdateContent = QStringLiteral("/update-content");
inline const QString DictSelSingle = QStringLiteral("/dict-sel-single");
inline const QString DictMatch = QStringLiteral("/dict-match");
inline const QString InlineSimple = QStringLiteral("/inline-simple");
inline const QString DictWrite = QStringLiteral("/dict-write");
inline const QString DictVoice = QStringLiteral("/dict-voice");
inline const QString DictAuto = QStringLiteral("/dict-auto");
inline const QString DictSelChain = QStringLiteral("/dict-sel-chain");
inline const QString ExploreSimple = QStringLiteral("/explore-simple");
inline const QString Review = QStringLiteral("/review");
inline const QString Progress = QStringLiteral("/progress");
inline const QString MyWords = QStringLiteral("/my-words");
inline const QString MyWordList = QStringLiteral("/my-word-list");
} // namespace RouteName
