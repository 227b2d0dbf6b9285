#pragma once

#include <QLoggingCategory>

// One logging category per area, so that a learner or a packager can turn one area's messages
// on or off with QT_LOGGING_RULES, for example "wordlane.content.debug=false" or
// "wordlane.*.debug=false;wordlane.speech.debug=true". Every category shows its messages unless a
// rule says otherwise.
Q_DECLARE_LOGGING_CATEGORY(lcApp)        // wordlane.app: start-up and the window
Q_DECLARE_LOGGING_CATEGORY(lcNavigation) // wordlane.navigation: screens, popups, the service registry
Q_DECLARE_LOGGING_CATEGORY(lcContent)    // wordlane.content: documents, pictures, the content download
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)     // wordlane.speech: speech out, the microphone, the recogniser
Q_DECLARE_LOGGING_CATEGORY(lcMemory)     // wordlane.memory: the learning memory's file
Q_DECLARE_LOGGING_CATEGORY(lcOwnWords)   // wordlane.ownwords: the learner's lists and their filling in
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)   // wordlane.platform: settings file, folders, desktop services
Q_DECLARE_LOGGING_CATEGORY(lcActivities) // wordlane.activities: the exercise screens
