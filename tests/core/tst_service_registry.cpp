/*
 * Checks who owns a registered service and when it is built, closed and destroyed. Each test uses
 * a registry of its own, while Service writes its life into a static log that init() empties. The
 * order of the entries is then compared as a whole.
 */
#include "core/registry/service_registry.h"

#include <QTest>

namespace {
struct Log {
    // Static, so that it can still be read after the services and their registry are gone.
    static inline QStringList events;
};

class Service {
public:
    // The parameter hides the member and has been moved from by the time the body runs, hence
    // this->name.
    explicit Service(QString name) : name(std::move(name)) { Log::events << "make " + this->name; }
    ~Service() { Log::events << "destroy " + name; }
    void onClose() { Log::events << "close " + name; }
    QString name;
};

// Has no onClose(), so the registry must accept and destroy such types without calling one.
class PlainService {
public:
    int value = 7;
};
} // namespace

class TestServiceRegistry : public QObject {
    Q_OBJECT
private slots:
    void init() { Log::events.clear(); }

    void putAndFind() {
        ServiceRegistry registry;
        auto *s = registry.put(std::make_unique<Service>("a"));
        // put() takes ownership and returns a plain pointer, which stays valid only while the
        // service is registered.
        QCOMPARE(registry.find<Service>(), s);
        QVERIFY(registry.isRegistered<Service>());
        QVERIFY(!registry.isRegistered<PlainService>());
    }

    void findUnregisteredIsNull() {
        ServiceRegistry registry;
        QCOMPARE(registry.find<PlainService>(), nullptr);
    }

    void lazyPutBuildsOnceOnFirstLookup() {
        ServiceRegistry registry;
        int built = 0;
        registry.lazyPut<Service>([&] {
            ++built;
            return std::make_unique<Service>("lazy");
        });
        QCOMPARE(built, 0);
        // Asking whether the type is registered counts the factory but does not run it.
        QVERIFY(registry.isRegistered<Service>());
        auto *first = registry.find<Service>();
        auto *second = registry.find<Service>();
        QCOMPARE(built, 1);
        QCOMPARE(first, second);
        QCOMPARE(first->name, QStringLiteral("lazy"));
    }

    void removeClosesThenDestroys() {
        ServiceRegistry registry;
        registry.put(std::make_unique<Service>("a"));
        registry.remove<Service>();
        QCOMPARE(Log::events, (QStringList{"make a", "close a", "destroy a"}));
        QVERIFY(!registry.isRegistered<Service>());
        registry.remove<Service>(); // removing again is harmless
        QCOMPARE(Log::events.size(), 3);
    }

    void removeOfUnbuiltLazyDropsTheFactory() {
        ServiceRegistry registry;
        registry.lazyPut<Service>([] { return std::make_unique<Service>("never"); });
        registry.remove<Service>();
        QVERIFY(!registry.isRegistered<Service>());
        // An empty log proves that the service was not built merely to be closed.
        QVERIFY(Log::events.isEmpty());
    }

    void putReplacesAndClosesThePrevious() {
        ServiceRegistry registry;
        registry.put(std::make_unique<Service>("old"));
        auto *fresh = registry.put(std::make_unique<Service>("new"));
        QCOMPARE(registry.find<Service>(), fresh);
        // "make new" comes first because the argument is built before put() is entered. The old
        // service is closed before it is destroyed.
        QCOMPARE(Log::events, (QStringList{"make old", "make new", "close old", "destroy old"}));
    }

    void typesWithoutOnCloseAreStillOwned() {
        ServiceRegistry registry;
        registry.put(std::make_unique<PlainService>());
        QCOMPARE(registry.find<PlainService>()->value, 7);
        registry.remove<PlainService>();
        QVERIFY(!registry.isRegistered<PlainService>());
    }

    void clearClosesEverything() {
        {
            ServiceRegistry registry;
            registry.put(std::make_unique<Service>("a"));
            registry.clear();
            QVERIFY(!registry.isRegistered<Service>());
        }
        // Read after the registry's destructor has run, so a second close or destroy there would
        // show up as extra entries.
        QCOMPARE(Log::events, (QStringList{"make a", "close a", "destroy a"}));
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "tst_service_registry.moc"
