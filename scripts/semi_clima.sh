#!/usr/bin/env bash
# Writes two whole years of hourly weather into the folder given, as starting inputs of the
# weather-file fuzzer (fuzz_clima): anno.csv, a PVGIS typical year (CSV, with the irradiance
# time offset line and only the columns the reader uses), and anno.epw, an EnergyPlus weather file with only the fields the reader
# uses filled in. The values are made up here (no real place's weather), varied by month, day
# and hour within the reader's limits, so that every hour of the year is read.
#
#   scripts/semi_clima.sh <folder>
set -euo pipefail
cartella=${1:?folder}
mkdir -p "$cartella"

awk 'BEGIN {
  split("31 28 31 30 31 30 31 31 30 31 30 31", giorni, " ")
  csv = ARGV[1]; epw = ARGV[2]; ARGV[1] = ""; ARGV[2] = ""
  print "Latitude (decimal degrees):\t45.070" > csv
  print "Longitude (decimal degrees):\t7.690" > csv
  print "Elevation (m):\t240" > csv
  print "Irradiance Time Offset (h):\t0.1714" > csv
  print "month,year" > csv
  for (m = 1; m <= 12; m++) print m ",2010" > csv
  print "time(UTC),T2m,RH,Gb(n),Gd(h),WS10m,WD10m" > csv
  print "LOCATION,Prova,TO,ITA,generato,000000,45.07,7.69,1.0,240.0" > epw
  print "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0" > epw
  print "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,generato\nCOMMENTS 2,generato" > epw
  print "DATA PERIODS,1,1,Data,Friday, 1/ 1,12/31" > epw
  for (m = 1; m <= 12; m++)
    for (g = 1; g <= giorni[m]; g++)
      for (h = 0; h < 24; h++) {
        t = (m < 7 ? m : 13 - m) * 4 - 8 + (h > 6 && h < 18 ? (h < 12 ? h - 6 : 18 - h) : 0) + (g % 5) / 2
        ur = 40 + (h * 7 + g * 3) % 50
        giorno = h >= 7 && h <= 16
        dir = giorno ? 100 + (g * 37 + h * 11) % 600 : 0
        dif = giorno ? 40 + (m * 13 + h) % 90 : 0
        vento = ((g + h) % 9) / 2
        verso = (g * 29 + h * 15) % 360
        printf "2010%02d%02d:%02d00,%s,%d,%d,%d,%s,%d\n", m, g, h, t, ur, dir, dif, vento, verso > csv
        printf "2005,%d,%d,%d,,,%s,,%d,,,,,,%d,%d,,,,,%d,%s\n", m, g, h + 1, t, ur, dir, dif, verso, vento > epw
      }
  print "" > csv
  print "T2m: 2-m air temperature (degree Celsius)" > csv
}' "$cartella/anno.csv" "$cartella/anno.epw"
