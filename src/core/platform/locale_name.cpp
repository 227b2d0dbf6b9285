/*
 * An override in one function-local static, when set, is answered before Qt is asked for the
 * system locale.
 */
#include "core/platform/locale_name.h"

#include <QLocale>

namespace {
std::optional<QString> &overridden() {
    static std::optional<QString> name;
    return name;
}
} // namespace

QString systemLocaleName() {
    if (overridden())
        return *overridden();
    return QLocale::system().name();
}

void overrideSystemLocaleName(std::optional<QString> name) {
    overridden() = std::move(name);
}
