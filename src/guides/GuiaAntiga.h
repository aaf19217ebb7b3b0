#pragma once
// The older (3.x) guides' working set: the shared datasets of DmClinica loaded for one guide
// (the appointment as a consultation or SP/SADT guide, or a fee guide, with its lines, patient,
// operator, doctor and the doctor list), the fill-in of a never-edited guide's contracted
// party, and the count of a code's lines already on the guide. Without widgets; database
// errors throw EDatabaseError to the caller.
//
//   if (!meusProcedimentos::CarregaGuiaSADT(conCodigo, 0))
//       return;   // not found or another clinic's: no editor on an empty set
//   ... the editor edits and posts DmClinica->dsExibeDadosGuiaSADT ...
#include <QString>
#include <QtGlobal>

class Dataset;

namespace meusProcedimentos {

// Lines of `linhas` (every row, whatever its filter) whose Pro_Codigo equals proCodigo and,
// when codOpCpf is not blank, whose professional column equals codOpCpf. Values are compared
// as they are (an apostrophe counts literally); the filter and the current row are left as
// they were.
int contaLinhasDoCodigo(const Dataset &linhas, const QString &colunaProfissional, const QString &proCodigo,
                        const QString &codOpCpf);
// The same on dsExibeProcedSADT (Con_CodOpCPF) and on dsExibeProcedHonorario (Hon_CodOpCPF).
int RetornaQtdeProcedRepete(const QString &ProCodigo, const QString &CodOpCPF);
int RetornaQtdeProcedRepeteHonorario(const QString &ProCodigo, const QString &CodOpCPF);

// Load the working set of one guide of the session's clinic. False, with the guide's datasets
// closed, when the appointment (or fee guide) is not the clinic's or does not exist.
// CarregaGuiaSADT loads the doctor medId, or the guide's requesting doctor when medId is 0.
bool CarregaGuiaConsulta(qint64 ConCodigo);
bool CarregaGuiaSADT(qint64 ConCodigo, qint64 MedID);
bool CarregaGuiaHonorarios(qint64 HonCodigo);

// Fill a never-edited guide (blank Con_ContratadoSol) with the clinic as contracted party and
// its first totals, leaving the row in edit state, not posted. A trade name longer than
// Con_ContratadoSol (50) is refused with AppError naming the field; nothing is filled.
void CarregaDadosConsulta();
void CarregaDadosSADT();

} // namespace meusProcedimentos
