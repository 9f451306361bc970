#pragma once
// A synthetic EPW weather file for the climate tests: every hour of a month at that month's
// temperature, 60 % relative humidity, a diffuse sky of 100 W/m2 day and night without beam,
// wind 2.5 m/s from the west. Invented values.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>

namespace bv::test {

inline bool ScriviEpwProva(const QString& percorso, double lat, double lon, double alt, const std::array<double, 12>& temperature) {
    static const int giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    QByteArray s = "LOCATION,Prova,IT,ITA,Generato,000000," + QByteArray::number(lat) + "," + QByteArray::number(lon) + ",1.0," +
                   QByteArray::number(alt) + "\nDESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
                   "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,\nCOMMENTS 2,\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
    for (int m = 1; m <= 12; ++m) {
        const QByteArray t = QByteArray::number(temperature[static_cast<std::size_t>(m - 1)], 'f', 1);
        for (int g = 1; g <= giorni[m - 1]; ++g)
            for (int h = 1; h <= 24; ++h)
                s += "2005," + QByteArray::number(m) + "," + QByteArray::number(g) + "," + QByteArray::number(h) + ",60,x," + t +
                     ",4.0,60,101325,0,0,300,100,0,100,0,0,0,0,270,2.5,0,0,20,77777,9,999999999,0,0,0,88,0,0,0\n";
    }
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(s) == s.size();
}

} // namespace bv::test
