#include "CapaLoteFormato.h"

#include "myProcsNumeros.h"
#include "myProcsTexto.h"

namespace CapaLoteFormato {

namespace {
double valor(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}
} // namespace

QString QRDBText1Print(const QString &conTipo)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("C"), QStringLiteral("Consulta")},  {QStringLiteral("A"), QStringLiteral("Ambulatorial")},
        {QStringLiteral("F"), QStringLiteral("Faturamento")}, {QStringLiteral("S"), QStringLiteral("Secundária")},
        {QStringLiteral("R"), QStringLiteral("Internação")},
    };
    return textos.value(conTipo, conTipo);
}

QString QRDBText9Print(const QVariant &total)
{
    // asprintf formats in the C locale: the decimal separator is a point.
    return QString::asprintf("R$%8.2f", valor(total));
}

QString totalCompleto(const QVariant &total)
{
    return myProcs::FormataMoeda(valor(total));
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
