#pragma once
// Numbers and totals of the older (3.x) guides, without the database.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace GuiaAntigaNumeros {

// Con_NumGuia of a guide without one: Con_Codigo filled with "0" to 15 characters (a longer
// number stays whole).
QString numeroGuia(qint64 conCodigo);
// Hon_NumGuia of a fee guide without one: Hon_Codigo filled with "0" to 10 characters; none for a
// key of more than 10 digits (mensagemNumeroLongo() says why).
std::optional<QString> numeroGuiaHonorario(qint64 honCodigo);
QString mensagemNumeroLongo(); // "Quantidade de casas do texto ultrapassa a informada."

// Pro_Porte from the procedure's Pro_PorteSala: its digits after trimming, else 0.
int porte(const QVariant &porteSala);

// A money column's value in cents, brought to the cent by the one rule of every amount
// (DinheiroBanco::le: 1.005 is 1,01 and 0.285 is 0,29); empty counts 0.
qint64 centavos(const QVariant &valor);

// An other expense as the totals see it.
struct Despesa
{
    QString tipo; // Out_dm_outrasDespesas
    QVariant valorTotal;
};

// The totals of an SP/SADT guide from its stored lines and other expenses, in cents.
struct Totais
{
    qint64 proced = 0;  // Con_TotalProced: the lines' Pro_ValorTotal
    qint64 taxas = 0;   // Con_TotalTaxasAlu: expenses "07"
    qint64 gases = 0;   // Con_TotalGases: "01"
    qint64 diarias = 0; // Con_TotalDiaria: "05"
    qint64 geral = 0;   // Con_TotalGeral: the above plus materials, medicines and OPME
};
// materiais, medicamentos, opme: the guide's Con_TotalMateriais, Con_TotalMedicamento and
// Con_TotalOpmed as stored (NULL counts 0).
Totais totais(const QList<QVariant> &linhas, const QList<Despesa> &despesas, const QVariant &materiais,
              const QVariant &medicamentos, const QVariant &opme);

} // namespace GuiaAntigaNumeros
