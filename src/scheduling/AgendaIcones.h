#pragma once
// Which picture of the shared image list (DmClinica->ImageList1) each icon column of the agenda
// grid shows for a row, without widgets. -1 (or an empty list) means no picture.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace AgendaIcones {

// The pictures' positions in ImageList1.
enum Index {
    Agendado = 0, // booked face
    Atrasado = 1, // present, more than 30 minutes after the booked time
    Cancelado = 2,
    Confirmado = 3,
    EsperaPresente = 4, // waiting or present
    Realizado = 5,
    Falta = 6,
    NoHorario = 7, // present around the booked time
    Cirurgia = 8,  // surgery, in the status column
    TipoConsulta = 10,
    TipoExame = 11,
    TipoCirurgia = 12,
    PrimeiraVez = 13,
    Retorno = 14,
    Ajuda = 15,
    Grupo = 30,
    WhatsApp = 40,
};

// The status icons (the "faces") are drawn when the chosen doctor's Med_ExibeCarinhas is
// empty, or whatever it holds when the user is an employee or administrator
// (TipoAcessoLiberado "F" or "A").
bool showFaces(const QString &medExibeCarinhas, const QString &tipoAcessoLiberado);

// The row's values the status column looks at.
struct StatusRow
{
    QString status;   // Con_Status
    QString cirurgia; // Con_Cirurgia
    QDate data;       // COn_Data
    QString hora;     // Con_Hora, "HH:MM"
};

// The status column's pictures, drawn in order at the cell's corner (the second over the
// first): a surgery shows its own picture alone; otherwise the face of the status when faces
// are shown, and on a present ("P") row of today the clock: NoHorario from one minute before
// the booked time until 30 minutes after it, Atrasado once more than 30 minutes have passed.
QList<int> statusColumn(const StatusRow &row, bool faces, const QDateTime &now);

int tipoColumn(const QString &status, const QString &cirurgia, const QString &origem); // Tipo
int primeiraVezColumn(const QString &conPriVez);                                       // "Primeira Vez": 13 on "S"
int tipoAtendimentoColumn(const QString &conTipo); // "Tipo de Atendimento": 14 on "R"
int grupoColumn(const QString &conRef);            // con_ref: 30 on "X"
int internetColumn(const QString &pelaInternet);   // PelaInternet: 40 on "X"

} // namespace AgendaIcones
