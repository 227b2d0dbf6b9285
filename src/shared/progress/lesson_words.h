#pragma once

#include "data/models/module_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>

class WordlaneLevelsRepo;

// The words a lesson is made of, as the learning memory knows them (their keys): what the progress
// screen counts per lesson set and the course per activity.
namespace LessonWords {

// Whether an activity of this type asks the words of a dictionary.
[[nodiscard]] bool opensDictionary(LessonType type);

// The keys of the words of one dictionary; empty when it cannot be read or the repository is gone.
QCoro::Task<QSet<QString>> ofDictionary(QPointer<WordlaneLevelsRepo> repo, QString name);

// The keys of every word of every dictionary the module's activities open.
QCoro::Task<QSet<QString>> ofModule(QPointer<WordlaneLevelsRepo> repo, QString moduleName);

} // namespace LessonWords
