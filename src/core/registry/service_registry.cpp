/*
 * Empties the registry by moving the entries out before closing them, so an onClose looking up
 * services finds emptied maps.
 */
#include "core/registry/service_registry.h"

ServiceRegistry &ServiceRegistry::global() {
    static ServiceRegistry registry;
    return registry;
}

void ServiceRegistry::clear() {
    m_factories.clear();
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto &[key, entry] : entries) {
        if (entry.close)
            entry.close();
    }
}

ServiceRegistry::~ServiceRegistry() {
    clear();
}
