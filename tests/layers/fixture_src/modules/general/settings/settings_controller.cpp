// Holds the path of a QML dialog in the home module's widgets.
static const char *dialog = "modules/home/widgets/LanguageDialog.qml";
