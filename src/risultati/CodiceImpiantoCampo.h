#pragma once
// The plant code as a record carries it (a zone's verification record, its emissions, its
// certificate's generators): the method's enum, missing when not known. Its text is made only
// where the code is written or shown; a text given here (a stored certificate field, a test's
// literal) is read into the enum once, as the record is filled.

#include "metodo/CodiceImpianto.h"

#include <QString>

#include <optional>

namespace bv::risultati {

class CodiceImpiantoCampo {
public:
    CodiceImpiantoCampo() = default;
    CodiceImpiantoCampo(metodo::CodiceImpianto c) : m_codice(c) {}
    CodiceImpiantoCampo(std::optional<metodo::CodiceImpianto> c) : m_codice(c) {}
    CodiceImpiantoCampo(const QString& testo) : m_codice(metodo::CodiceImpiantoDaTesto(testo)) {}
    CodiceImpiantoCampo(const char* testo) : CodiceImpiantoCampo(QString::fromLatin1(testo)) {}

    const std::optional<metodo::CodiceImpianto>& Codice() const { return m_codice; }
    bool Noto() const { return m_codice.has_value(); }
    // "Rc+Ac" ...; "" when not known.
    QString Testo() const { return m_codice ? metodo::TestoCodiceImpianto(*m_codice) : QString(); }

    bool operator==(const CodiceImpiantoCampo&) const = default;
    bool operator==(metodo::CodiceImpianto c) const { return m_codice == c; }
    friend bool operator==(const CodiceImpiantoCampo& a, const QString& testo) { return a.Testo() == testo; }
    friend bool operator==(const CodiceImpiantoCampo& a, const char* testo) { return a.Testo() == QLatin1String(testo); }

private:
    std::optional<metodo::CodiceImpianto> m_codice;
};

} // namespace bv::risultati
