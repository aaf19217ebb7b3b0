#pragma once
// How the browsers show a row: its colour by status (and, for payables, by due day against
// today, whole days), the invoice icon of a receivable, and which items of the list's context
// menu are enabled. A row whose group key is 0 is a single row, whatever its instalment count.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace ContasExibicao {

enum class Cor { Padrao, Verde, Vermelha, Amarela };

// "R" green, "N" red, "A" yellow, anything else the list's own.
Cor corRecebimento(const QString &status);
// "P" green; otherwise due before today red, due from today to today + 7 yellow, later the list's.
Cor corPagamento(const QString &status, const QDateTime &vencimento, const QDate &hoje);
// Image of DmClinica->ImageList1 for rec_NotaFiscal: 26 "S", 27 "N", -1 none.
int iconeNotaFiscal(const QString &notaFiscal);

struct Menu
{
    bool efetuar = false;
    bool incluir = true;
    bool alterar = false;
    bool remover = false;
    bool verParcelas = false;
    bool imprimir = false;
    bool operator==(const Menu &) const = default;
};
Menu menu(bool temLinha, int parcelaTotal, qint64 grupoId);

} // namespace ContasExibicao
