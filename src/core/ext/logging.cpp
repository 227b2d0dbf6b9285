/*
 * Defines the one object behind each category the header declares; given no minimum level, each
 * lets debug messages through by default.
 */
#include "core/ext/logging.h"

Q_LOGGING_CATEGORY(lcApp, "wordlane.app")
Q_LOGGING_CATEGORY(lcNavigation, "wordlane.navigation")
Q_LOGGING_CATEGORY(lcContent, "wordlane.content")
Q_LOGGING_CATEGORY(lcSpeech, "wordlane.speech")
Q_LOGGING_CATEGORY(lcMemory, "wordlane.memory")
Q_LOGGING_CATEGORY(lcOwnWords, "wordlane.ownwords")
Q_LOGGING_CATEGORY(lcPlatform, "wordlane.platform")
Q_LOGGING_CATEGORY(lcActivities, "wordlane.activities")
