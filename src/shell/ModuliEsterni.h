#pragma once
// The sibling programs of the building program, installed beside it: the calculation
// program Bv310, the plans program Bv420, the certification program Bv470 and the regional
// rules module Bv480. They are started on the open job's working copy, one instance each;
// the job window asks whether one still works on the job before saving or closing it, and
// the program asks the regional module for its version at start.
//
// A program is started directly with an argument list, never through a shell: the first
// argument is the full path of the job's placeholder file (the working folder + ".tmp"),
// the second, when there is one, the function letter or the plan number. A program is
// recognised as running by its name in the install folder: a process of that executable
// (a program of the same name installed elsewhere works on no job of this program). Bv310
// was a 16-bit program: its running tasks are the processes of its executable, and the
// limits on the length of its job path are still checked, since the program reads the path
// in a fixed-length field.

#include <QString>

#include <functional>

namespace bv {

// The executable of a sibling program in the install folder (PathInstall + name, with the
// platform's executable suffix).
QString EseguibileModulo(const QString& vstrProgramma);

// Starts vstrProgramma on the working copy cartellaLavoro with the parameter (may be empty).
// Refused with a message: a program not installed ("Modulo di BV410 non installato
// correttamente"), a working copy that is not there or is not usable ("Lavoro non trovato"),
// a program that already works on this working copy (" - Modulo già attivo": the same program
// at work on another job, of another copy of the building program, does not count). With
// vblnAttendi the call returns when the program has ended, serving window events meanwhile.
// The open job counts as changed once the program has changed its working copy
// (clsBvDoc::PrimaDiUnModulo), not for being started. The result is always 0.
int AvviaModulo(const QString& cartellaLavoro, const QString& vstrProgramma, const QString& vstrParametro, bool vbln16Bit,
                bool vblnAttendi);

// True when the install folder's program of that module name runs.
bool ModuloAttivo(const QString& vstrModulo);

// True when the install folder's program of that module name runs on the working copy
// cartellaLavoro (started with its placeholder): the same program at work on another job
// does not count.
bool ModuloAttivoSulLavoro(const QString& vstrModulo, const QString& cartellaLavoro);

// How ModuloAttivo and ModuloAttivoSulLavoro tell whether an executable (its full path) runs,
// on the placeholder given (empty: on any job). By default a process of this user running
// that very file (proc::EseguibileAttivo), with the placeholder as its first argument
// (proc::EseguibileAttivoSu). Tests put their own in its place, so that the programs the user
// has open from the same install do not change their result.
using ControlloModuli = std::function<bool(const QString& eseguibile, const QString& segnaposto)>;
// Puts controllo in place for the whole process (an empty function gives back the default)
// and returns the one it replaces (empty for the default).
ControlloModuli ImpostaControlloModuli(ControlloModuli controllo);

// Before Save, Close, Exit, mail and the old-job conversion: when a sibling program still
// runs on the open job, asks whether to go on anyway. True when the caller must not go on.
// A sibling program at work on another job (of another copy of this program) does not count.
bool ModuliSecondariAttivi();

// Asks the regional rules module for its version: it is started with a new temporary file
// as argument and writes its version there. 0 when the module is not installed (silently),
// when it could not be started, when it wrote no number from 0 to 255, or when it did not
// end within secondiMassimi (it is then stopped, and the user told).
int VersioneModuloRegionale(double secondiMassimi = 30);

// The same question without holding up the caller (the program's start): the module is
// started and the call returns at once; when it ends (window events being served) its answer
// goes to ImpostaVersioneModulo, with the same messages and the same 0 for every failure.
// Until then the version is pending, and AttendiVersioneModuloRegionale waits for it.
// With differita (the program's start) the question is only recorded, so that the module's
// start does not hold up the first window and job: AvviaVersioneDifferita starts it later, and
// a reader of the version before then starts it at once and waits.
void AvviaVersioneModuloRegionale(bool differita = false, double secondiMassimi = 30);
// Starts the question recorded by AvviaVersioneModuloRegionale(true), if nobody has yet.
void AvviaVersioneDifferita();

// Waits, serving no window, for the answer of the question started by
// AvviaVersioneModuloRegionale, within its time limit; returns at once when none is pending.
// Whoever reads the version calls it first (VersioneModulo does).
void AttendiVersioneModuloRegionale();

} // namespace bv
