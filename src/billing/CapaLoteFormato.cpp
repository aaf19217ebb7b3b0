/*
 * Turns stored billing values into the finished texts of a lot cover. The functions are
 * independent of one another: money is read through DinheiroBanco, and the layouts of CNPJ, postal
 * code and telephone come from myProcs.
 */
#include "CapaLoteFormato.h"

#include "DinheiroBanco.h"
#include "myProcsNumeros.h"
#include "myProcsTexto.h"

namespace CapaLoteFormato {

QString QRDBText1Print(const QString &conTipo)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("C"), QStringLiteral("Consulta")},  {QStringLiteral("A"), QStringLiteral("Ambulatorial")},
        {QStringLiteral("F"), QStringLiteral("Faturamento")}, {QStringLiteral("S"), QStringLiteral("Secundária")},
        {QStringLiteral("R"), QStringLiteral("Internação")},
    };
    return textos.value(conTipo, conTipo);
}

// The width of 8 covers the number alone, after "R$": "1234.50" has seven characters and gets one
// space, while "123456.78" has nine and is printed whole, making the text longer.
QString QRDBText9Print(const QVariant &total)
{
    // the amount with a decimal point, right-aligned in eight places: "R$ 1234.50"
    return QStringLiteral("R$%1").arg(DinheiroBanco::literal(DinheiroBanco::le(total)), 8);
}

QString totalCompleto(const QVariant &total)
{
    return DinheiroBanco::le(total).textoMoeda();
}

QString QRPDBText2Print(const QString &cnpjCpf)
{
    if (myProcs::CpfOK(cnpjCpf))
        return cnpjCpf;
    return QStringLiteral("CNPJ: ") + myProcs::FmtCNPJ(cnpjCpf);
}

QString QRPDBText3Print(const Endereco &e)
{
    QString s = e.endereco;
    // Trimming serves only the blank test; the part is added as stored. Street "Rua A", number
    // "10", a blank complement and district "Centro" give "Rua A, Nº: 10, Centro", with no doubled
    // comma.
    const auto junta = [&s](const QString &prefixo, const QString &parte) {
        if (!parte.trimmed().isEmpty())
            s += prefixo + parte;
    };
    junta(QStringLiteral(", Nº: "), e.numero);
    junta(QStringLiteral(", "), e.complemento);
    junta(QStringLiteral(", "), e.bairro);
    junta(QStringLiteral(", "), e.cidade);
    junta(QStringLiteral(", "), e.estado);
    if (!e.cep.trimmed().isEmpty())
        s += QStringLiteral(", CEP: ") + myProcs::FmtCEP(e.cep);
    return s;
}

QString QRPDBText4Print(const QString &fone)
{
    return QStringLiteral("Telefone: ") + myProcs::FmtFone(fone);
}

} // namespace CapaLoteFormato
