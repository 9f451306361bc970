/*
 * Resolves where a settings file lies and offers one-call reads and writes of single keys and
 * sections on top of DocumentoIni. Each function loads the whole file afresh through PercorsoIni
 * and carica, works on it in memory and saves it whole with salva only when something changed. No
 * document is kept between calls, so each call sees the file as it is on disk.
 */
#include "platform/ini/Ini.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace bv::ini {

QString CartellaImpostazioni() {
    QString cartella = qEnvironmentVariable("BV_CONFIG_DIR");
    if (cartella.isEmpty())
        cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/brenvalto");
    // Backslashes become slashes and one final '/' is added, so a BV_CONFIG_DIR of C:\cfg gives
    // C:/cfg/.
    cartella.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return cartella;
}

QString PercorsoIni(const QString& file) {
    QString percorso = file;
    percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // After the conversion any slash marks a folder, so sub\a.ini is used as sub/a.ini and not put
    // in the settings folder.
    if (percorso.contains(QLatin1Char('/'))) return percorso;
    return CartellaImpostazioni() + percorso;
}

QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave, const QString& predefinito) {
    if (file.isEmpty()) return predefinito;
    DocumentoIni ini;
    if (!ini.carica(PercorsoIni(file))) return predefinito;
    return ini.valore(sezione, chiave, predefinito);
}

bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore) {
    if (file.isEmpty()) return false;
    const QString percorso = PercorsoIni(file);
    DocumentoIni ini;
    if (!ini.carica(percorso)) return false;
    // The text before imposta is kept for comparison: an unchanged text on an existing file means
    // the key already holds that value, and the file is left untouched.
    const QString prima = ini.testo();
    if (!ini.imposta(sezione, chiave, valore)) return false;
    if (ini.testo() == prima && QFileInfo::exists(percorso)) return true; // already so
    return ini.salva(percorso);
}

bool EliminaChiave(const QString& file, const QString& sezione, const QString& chiave) {
    if (file.isEmpty()) return false;
    const QString percorso = PercorsoIni(file);
    DocumentoIni ini;
    if (!ini.carica(percorso)) return false;
    // A key that was not there leaves the file untouched and counts as success, since it is absent
    // afterwards.
    if (!ini.rimuovi(sezione, chiave)) return true;
    return ini.salva(percorso);
}

bool EliminaSezione(const QString& file, const QString& sezione) {
    if (file.isEmpty()) return false;
    const QString percorso = PercorsoIni(file);
    DocumentoIni ini;
    if (!ini.carica(percorso)) return false;
    if (!ini.rimuoviSezione(sezione)) return true;
    return ini.salva(percorso);
}

QStringList ChiaviSezione(const QString& file, const QString& sezione) {
    DocumentoIni ini;
    if (file.isEmpty() || !ini.carica(PercorsoIni(file))) return {};
    return ini.chiavi(sezione);
}

VociIni LeggiSezione(const QString& file, const QString& sezione) {
    DocumentoIni ini;
    if (file.isEmpty() || !ini.carica(PercorsoIni(file))) return {};
    return ini.voci(sezione);
}

} // namespace bv::ini
