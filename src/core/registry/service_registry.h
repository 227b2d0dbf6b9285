#pragma once

#include "core/ext/logging.h"

#include <QDebug>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

// A process-wide map from a type to its one instance. It owns what it holds: removing a type
// runs the instance's onClose (when it has one) and destroys it.
class ServiceRegistry {
public:
    static ServiceRegistry &global();

    template <typename T> T *put(std::unique_ptr<T> instance) {
        T *raw = instance.get();
        remove<T>();
        Entry entry;
        entry.instance =
            std::shared_ptr<void>(instance.release(), [](void *p) { delete static_cast<T *>(p); });
        if constexpr (requires(T & t) { t.onClose(); })
            entry.close = [raw] { raw->onClose(); };
        m_entries[std::type_index(typeid(T))] = std::move(entry);
        return raw;
    }

    template <typename T> void lazyPut(std::function<std::unique_ptr<T>()> factory) {
        m_factories[std::type_index(typeid(T))] = [this, factory] { put<T>(factory()); };
    }

    // Looking up a type that was never registered is a programming error: it answers null and
    // says so once in the debug log, so a caller can still refuse to go on.
    template <typename T> [[nodiscard]] T *find() {
        const auto key = std::type_index(typeid(T));
        if (auto it = m_entries.find(key); it != m_entries.end())
            return static_cast<T *>(it->second.instance.get());
        if (auto f = m_factories.find(key); f != m_factories.end()) {
            auto make = f->second;
            m_factories.erase(f);
            make();
            return find<T>();
        }
        qCDebug(lcNavigation) << "ServiceRegistry: nothing registered for" << typeid(T).name();
        return nullptr;
    }

    // The instance of a type that may not be registered (a screen opened without its services):
    // null, without a debug line, when there is none.
    template <typename T> [[nodiscard]] T *findIfRegistered() {
        return isRegistered<T>() ? find<T>() : nullptr;
    }

    template <typename T> [[nodiscard]] bool isRegistered() const {
        const auto key = std::type_index(typeid(T));
        return m_entries.contains(key) || m_factories.contains(key);
    }

    template <typename T> void remove() {
        const auto key = std::type_index(typeid(T));
        m_factories.erase(key);
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            return;
        Entry entry = std::move(it->second);
        m_entries.erase(it);
        if (entry.close)
            entry.close();
    }

    // Removes everything, closing each instance; used at shutdown and between tests.
    void clear();

    ~ServiceRegistry();

private:
    struct Entry {
        std::shared_ptr<void> instance;
        std::function<void()> close;
    };
    std::unordered_map<std::type_index, Entry> m_entries;
    std::unordered_map<std::type_index, std::function<void()>> m_factories;
};

// Shorthand for the global registry.
template <typename T> [[nodiscard]] inline T *findService() {
    return ServiceRegistry::global().find<T>();
}
