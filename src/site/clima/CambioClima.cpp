#include "site/clima/CambioClima.h"

#include "shell/clsBvDoc.h"
#include "site/clima/DatiClimaSito.h"

namespace bv {

void ClimaCambiato(clsBvDoc& documento, const DatiClimaSito& dati, std::optional<double> temperaturaAdottata) {
    documento.LoadDB(clsBvDoc::SqlDatiGenerali());
    CambiamentoLavoro c{Cambiamento::ClimaCambiato, documento};
    c.temperatura = temperaturaAdottata;
    c.comune = dati.Comune;
    c.zonaClimatica = dati.ZonaClimatica;
    c.gradiGiorno = dati.GradiGiorno.value_or(0);
    c.tempProgetto = dati.TempProgetto;
    documento.Comunica(c);
}

} // namespace bv
