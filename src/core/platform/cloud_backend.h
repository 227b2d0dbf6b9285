#pragma once

#include <QString>

// The cloud application backend client. The desktop build uses nothing of the backend: the client
// keeps its build-time options, checks their form once at start-up and sends nothing.
class CloudBackend {
public:
    struct Options {
        QString apiKey;
        QString appId;
        QString messagingSenderId;
        QString projectId;
        QString authDomain;
        QString storageBucket;
        QString measurementId;
    };

    // Checks the options; true when all seven are present and well-formed. Empty options leave
    // the client idle, with one debug line.
    bool init(const Options &options);
    [[nodiscard]] bool isInitialised() const { return m_initialised; }

    // The options of this build.
    [[nodiscard]] static Options buildOptions();
    static CloudBackend &instance();
    static void initDefault() { instance().init(buildOptions()); }

    // The first problem found with the options, empty when they are well-formed.
    [[nodiscard]] static QString validate(const Options &options);

private:
    bool m_initialised = false;
};
