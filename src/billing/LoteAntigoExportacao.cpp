#include "LoteAntigoExportacao.h"

#include "GuiaDominios.h"
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "TissFormato.h"
#include "TissMensagem.h"
#include "TissVersaoLote.h"
#include "myProcsNumeros.h"
#include "myProcsSistema.h"
#include "myProcsTexto.h"
#include "DbConnection.h"
#include "LotesAntigosSql.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "AppError.h"
#include "Clock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <memory>
#include <optional>

namespace LoteAntigoExportacao {

using LoteAntigo::Origem;
using Tipo = Resultado::Tipo;
using Id = TissFormato::Identidade;

// ---- values ----------------------------------------------------------------------------

namespace Valor {

QString aparado(const QVariant &v)
{
    return TissFormato::aparado(v);
}

namespace {
bool soAscii(const QString &texto)
{
    for (const QChar ch : texto)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

QString plano(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QString texto = v.toString();
    // the accents replaced are all outside ASCII: plain ASCII text is only trimmed
    return myProcs::Alltrim(soAscii(texto) ? texto : myProcs::RemoveAcentos(texto));
}

QString limpo(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QString texto = v.toString();
    // plain ASCII text without markup or doubled blanks has nothing for RemoveAcentos and the
    // removals of RemoveCaracteresInvalidos to change: only its last step (TrocaCaracterEspecial)
    bool direto = true;
    for (qsizetype i = 0; i < texto.size() && direto; ++i) {
        const char16_t c = texto.at(i).unicode();
        direto = c < 0x80 && c != u'<' && c != u'>' && c != u'&' && c != u'"'
                 && !(c == u' ' && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char(' '));
    }
    if (direto)
        return myProcs::Alltrim(myProcs::TrocaCaracterEspecial(texto));
    return myProcs::Alltrim(myProcs::RemoveCaracteresInvalidos(myProcs::RemoveAcentos(texto)));
}

QString data(const QVariant &v)
{
    return TissFormato::data(v);
}

namespace {
// "HH:MM" (what a text column usually holds) read by hand: the same time QTime::fromString
// gives for two digits each and a valid hour and minute; anything else goes through it.
bool horaSimples(const QString &texto, QString &saida)
{
    // the blanks Alltrim takes off the front; the end's do not reach the first five characters
    qsizetype b = 0;
    while (b < texto.size() && texto.at(b).unicode() <= u' ')
        ++b;
    const qsizetype e = texto.size();
    if (e - b < 5)
        return false;
    const QChar *c = texto.constData() + b;
    const auto digito = [](QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= u'9'; };
    if (!digito(c[0]) || !digito(c[1]) || c[2] != QLatin1Char(':') || !digito(c[3]) || !digito(c[4]))
        return false;
    if ((c[0].unicode() - u'0') * 10 + (c[1].unicode() - u'0') > 23 || c[3].unicode() > u'5')
        return false;
    saida = QString(c, 5) + QStringLiteral(":00");
    return true;
}
} // namespace

QString hora(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString) {
        QString saida;
        if (horaSimples(v.toString(), saida))
            return saida;
    }
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else
        t = QTime::fromString(myProcs::Alltrim(v.toString()).left(5), QStringLiteral("HH:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00") : QString();
}

QString dinheiro(const QVariant &v)
{
    return TissFormato::dinheiro(v);
}

QString quantidade(const QVariant &v)
{
    double q = v.isNull() ? 0.0 : myProcs::TBRound(v.toDouble(), 4);
    if (q == 0.0)
        q = 0.0;
    return QString::number(q, 'f', 4);
}

QString fator(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QStringLiteral("1");
    QString t = QString::number(myProcs::TBRound(v.toDouble(), 2), 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString inteiro(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

} // namespace Valor

Escolha escolhaVersao(const QString &armazenada)
{
    const QString texto = armazenada.trimmed();
    Escolha e;
    if (texto.isEmpty() || texto.toUpper() == QLatin1String("NENHUMA"))
        return e;
    const int i = int(kVersoes.indexOf(texto));
    if (i >= 0) {
        e.tipo = Escolha::Tipo::Versao;
        e.indice = i;
        return e;
    }
    // a 4.x version: this screen writes only 3.x, so the user picks one
    if (const auto v = TissVersaoLote::doTexto(texto); v && v->familia4())
        return e;
    e.tipo = Escolha::Tipo::Invalida;
    e.mensagem = QStringLiteral("Versão do TISS do convênio inválida: ") + texto + QLatin1Char('.');
    return e;
}

namespace {

// The rows of one statement, positional: the columns' places once for the statement, each row
// its values in column order (a column named twice is the later one, as a name lookup gave).
struct Tabela
{
    QHash<QByteArray, int> colunas;
    QList<QVariantList> filas;
};

// A row of a Tabela, read by column name (the checks of the codes read it where it is).
class Linha : public GuiaDominios::FilaAntiga
{
public:
    Linha() = default;
    Linha(std::shared_ptr<const Tabela> tabela, qsizetype fila) : m_tabela(std::move(tabela)), m_fila(fila) {}

    // The column's value; null when the statement has no such column.
    QVariant value(const char *coluna) const
    {
        if (!m_tabela)
            return {};
        const int i = m_tabela->colunas.value(QByteArray::fromRawData(coluna, qsizetype(qstrlen(coluna))), -1);
        return i < 0 ? QVariant() : m_tabela->filas.at(m_fila).at(i);
    }
    QVariant valor(const char *coluna) const override { return value(coluna); }

private:
    std::shared_ptr<const Tabela> m_tabela;
    qsizetype m_fila = 0;
};

// Every row of a statement.
QList<Linha> linhas(const SqlComando &comando)
{
    QSqlQuery q = comando.abre();
    auto tabela = std::make_shared<Tabela>();
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        tabela->colunas.insert(rec.fieldName(i).toUtf8(), i);
    while (q.next()) {
        QVariantList valores;
        valores.reserve(n);
        for (int i = 0; i < n; ++i)
            valores.append(q.value(i));
        tabela->filas.append(std::move(valores));
    }
    QList<Linha> l;
    l.reserve(tabela->filas.size());
    for (qsizetype i = 0; i < tabela->filas.size(); ++i)
        l.append(Linha(tabela, i));
    return l;
}

// The rows of a statement over many guides, grouped by the guide each belongs to (the column
// `chave`), each guide's rows in the statement's order.
QHash<qint64, QList<Linha>> porGuia(const SqlComando &comando, const char *chave)
{
    QHash<qint64, QList<Linha>> grupos;
    for (const Linha &l : linhas(comando))
        grupos[l.value(chave).toLongLong()].append(l);
    return grupos;
}

LotesAntigosSql::Tipo tipoSql(Origem origem)
{
    switch (origem) {
    case Origem::SADT:
        return LotesAntigosSql::Tipo::SADT;
    case Origem::Consulta:
        return LotesAntigosSql::Tipo::Consulta;
    case Origem::Honorario:
        break;
    }
    return LotesAntigosSql::Tipo::Honorario;
}

// The statements of the origin's guides (guides, lines, expenses) as the writer runs them.
QStringList leituras(Origem origem, LotesAntigosSql::Escolha::Por por, LotesAntigosSql::Colunas colunas)
{
    const LotesAntigosSql::Tipo tipo = tipoSql(origem);
    QStringList l{LotesAntigosSql::guias(tipo, por, colunas)};
    if (origem != Origem::Consulta)
        l << LotesAntigosSql::linhas(tipo, por, colunas);
    if (origem == Origem::SADT)
        l << LotesAntigosSql::despesas(por, colunas);
    return l;
}

// The contracted party of a guide is not the header's provider (the file is still written).
const QString kAvisoIdentidade = QStringLiteral(
    "Identificação do contratado difere do cabeçalho da guia (Caso convênio seja Unimed o resultado é normal).");

QString textoIdentidade(const Id &id)
{
    switch (id.tipo) {
    case Id::Tipo::Cnpj:
        return QStringLiteral("CNPJ: ") + id.valor;
    case Id::Tipo::Cpf:
        return QStringLiteral("CPF: ") + id.valor;
    case Id::Tipo::Codigo:
        break;
    }
    return QStringLiteral("CODOP: ") + id.valor;
}

struct Clinica
{
    QString cnpjCpf, nome, cnes;
};

// A value that leaves its element out of the file: nothing once reduced as the file carries it
// (TissFormato::reduz) and trimmed. Text holding a printable ASCII character is never empty so.
bool vazio(const QString &valor)
{
    for (const QChar ch : valor) {
        const char16_t c = ch.unicode();
        if (c > 0x20 && c < 0x7F)
            return false;
    }
    return TissFormato::reduz(valor).trimmed().isEmpty();
}

// The trimmed bounds of a text column's value (as Valor::aparado trims it).
std::pair<qsizetype, qsizetype> aparo(const QString &texto)
{
    qsizetype b = 0, e = texto.size();
    while (b < e && texto.at(b).unicode() <= u' ')
        ++b;
    while (e > b && texto.at(e - 1).unicode() <= u' ')
        --e;
    return {b, e};
}

// Valor::aparado(v).isEmpty() (and so Valor::plano(v).isEmpty(): replacing accents empties no
// text), told without copying the value.
bool aparadoVazio(const QVariant &v)
{
    if (v.isNull())
        return true;
    const auto [b, e] = aparo(v.toString());
    return b == e;
}

// A text column's value as the file would carry it trimmed (Valor::aparado or Valor::plano)
// leaves its element out: told without copying it.
bool semTexto(const QVariant &v)
{
    if (v.isNull())
        return true;
    const QString texto = v.toString();
    const auto [b, e] = aparo(texto);
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c > 0x20 && c < 0x7F)
            return false;
    }
    return vazio(texto.mid(b, e - b));
}

// Valor::limpo(v).isEmpty(): a letter or digit of plain ASCII is always kept (upper case).
bool semLimpo(const QVariant &v)
{
    if (v.isNull())
        return true;
    for (const QChar ch : v.toString()) {
        const char16_t c = ch.unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return false;
    }
    return Valor::limpo(v).isEmpty();
}

// A contracted party of an SP/SADT guide: a valid CNPJ (its digits), else a bare valid CPF, else
// the code at the operator as stored (a punctuated CPF is a code here).
Id identidadeContratado(const QVariant &v)
{
    const QString texto = Valor::aparado(v);
    if (myProcs::CnpjOK(texto)) {
        QString digitos;
        for (const QChar ch : texto)
            if (ch.isDigit())
                digitos += ch;
        return {Id::Tipo::Cnpj, digitos};
    }
    if (myProcs::CpfOK(texto))
        return {Id::Tipo::Cpf, texto};
    return {Id::Tipo::Codigo, texto};
}

const char *elementoContratado(const Id &id)
{
    return id.tipo == Id::Tipo::Cnpj  ? "cnpjContratado"
           : id.tipo == Id::Tipo::Cpf ? "cpfContratado"
                                      : "codigoPrestadorNaOperadora";
}

// A consultation's contracted party: the clinic's code at the operator, else its CNPJ, else the
// doctor's CPF; nothing when none applies.
std::optional<Id> contratadoConsulta(const Linha &r, const Clinica &cli)
{
    const QString codOp = Valor::aparado(r.value("Op_CodOP"));
    if (!codOp.isEmpty())
        return Id{Id::Tipo::Codigo, codOp};
    const Id clinica = TissFormato::identidade(cli.cnpjCpf);
    if (clinica.tipo == Id::Tipo::Cnpj)
        return clinica;
    const Id medico = TissFormato::identidade(r.value("Med_CPF"));
    if (medico.tipo == Id::Tipo::Cpf)
        return medico;
    return std::nullopt;
}

// ---- what each guide needs: the one list, for the export's log and the inclusion alike ----

// The log of a run: every line in its colour, and whether a red line blocks the file. The lists
// below name, guide by guide, what each element of the file needs, in the order the file carries
// it, with the notices between: the export logs them, the inclusion keeps the red ones. The
// amounts, factors, quantities of expenses and item numbers always carry a value ("0.00", "1",
// "0.0000", "1"): they are not listed.
class Registro
{
public:
    Registro(QList<LinhaLog> &log, const TissVersaoLote &versao) : m_log(log), m_versao(versao) {}

    void linha(Cor cor, const QString &texto)
    {
        m_log.append({cor, texto});
        if (cor == Cor::Vermelho)
            m_valida = false;
    }
    void vermelho(const QString &texto) { linha(Cor::Vermelho, texto); }
    // A notice that blocks nothing (the inclusion keeps none of them).
    void aviso(Cor cor, const QString &texto)
    {
        if (!m_soVermelhas)
            linha(cor, texto);
    }
    bool valida() const { return m_valida; }
    bool desde304() const { return m_versao.codigo >= 4; }

    void inicioGuia(const QString &numero, const QVariant &paciente)
    {
        m_numero = numero;
        m_item.clear();
        if (m_soVermelhas)
            return;
        linha(Cor::Preto, QStringLiteral("___________________________"));
        linha(Cor::Verde, QStringLiteral("Guia do beneficiário: ") + Valor::plano(paciente.toString())
                              + QStringLiteral(" esta sendo verificada."));
    }

    // The element needs a value: empty, a red line naming it ("<elemento> não informado na guia
    // <número>: <item>.").
    void exige(const char *elemento, const QString &valor)
    {
        if (vazio(valor))
            vermelho(faltando(QString::fromLatin1(elemento)));
    }
    // The same for a text column written trimmed (Valor::aparado or Valor::plano).
    void exigeTexto(const char *elemento, const QVariant &valor)
    {
        if (semTexto(valor))
            vermelho(faltando(QString::fromLatin1(elemento)));
    }
    // The same for a text written cleaned (limpo: markup and invalid characters taken out).
    void exigeLimpo(const char *elemento, const QVariant &valor)
    {
        if (semLimpo(valor))
            vermelho(faltando(QString::fromLatin1(elemento)));
    }
    // The same for an element that has a value whenever its column has one (an amount: "0.00").
    void exigePresente(const char *elemento, const QVariant &valor)
    {
        if (valor.isNull())
            vermelho(faltando(QString::fromLatin1(elemento)));
    }
    // A red line of its own when the value it needs is missing.
    void falta(bool faltando, const QString &texto)
    {
        if (faltando)
            vermelho(texto);
    }
    // A professional's state from the doctor registry: missing, a red line; given but no state,
    // the code check's to name (with the registry to correct).
    void exigeUF(const char *elemento, const QVariant &uf)
    {
        if (Valor::aparado(uf).isEmpty())
            vermelho(faltando(QString::fromLatin1(elemento)));
    }

    // The inclusion: the red lines only, each headed there with the guide's number and patient,
    // so the lines leave the number out ("atendimentoRN não informado."); the export's log
    // keeps every line and the number.
    void paraInclusao()
    {
        m_comNumero = false;
        m_soVermelhas = true;
    }

    // The line or expense being checked: an element it leaves empty names it too.
    void item(const QString &descricao) { m_item = myProcs::Alltrim(descricao); }
    void fimItem() { m_item.clear(); }

private:
    QString faltando(const QString &nome) const
    {
        QString t = nome + QStringLiteral(" não informado");
        if (m_comNumero)
            t += QStringLiteral(" na guia ") + m_numero;
        if (!m_item.isEmpty())
            t += QStringLiteral(": ") + m_item;
        return t + QLatin1Char('.');
    }

    QList<LinhaLog> &m_log;
    const TissVersaoLote &m_versao;
    QString m_numero;
    QString m_item;
    bool m_valida = true;
    bool m_comNumero = true;
    bool m_soVermelhas = false;
};

// A procedure's table and code as the file carries them, each with its red line when missing.
void exigeProcedimento(Registro &r, const QString &proNome, const QVariant &tabela, const QVariant &codigo)
{
    r.falta(tabela.toString().trimmed().isEmpty(),
            QStringLiteral("A tabela para o procedimento: ") + proNome + QStringLiteral(" não foi informado"));
    r.falta(Valor::aparado(codigo).left(10).isEmpty(),
            QStringLiteral("O código do procedimento: ") + proNome + QStringLiteral(" não foi informado"));
}

// The head of an appointment's guide (consultation or SP/SADT): its number, operator and
// beneficiary.
void inicioAtendimento(Registro &r, const Linha &g)
{
    const auto v = [&g](const char *c) { return g.value(c); };
    const QString numero = Valor::aparado(v("Con_NumGuia"));
    r.inicioGuia(numero, v("Pac_Nome"));
    r.exigeTexto("registroANS", v("Op_RegANS"));
    r.exige("numeroGuiaPrestador", numero);
    r.falta(aparadoVazio(v("Pac_Matricula")), QStringLiteral("Numero da carteira não informado."));
    r.exigeTexto("atendimentoRN", v("Con_AtendRN"));
    r.falta(aparadoVazio(v("Pac_Nome")), QStringLiteral("Nome do Beneficiário não informado."));
}

// The columns that hold the requesting professional of a guide row.
struct ColunasSolicitante
{
    const char *nome, *sigla, *numero, *uf;
};

void exigeSolicitante(Registro &r, const Linha &g, const ColunasSolicitante &c)
{
    r.falta(aparadoVazio(g.value(c.nome)), QStringLiteral("Nome do profissional solicitante não informado."));
    r.falta(aparadoVazio(g.value(c.sigla)),
            QStringLiteral("Sigla do Conselho do profissional solicitante não informado."));
    r.falta(aparadoVazio(g.value(c.numero)),
            QStringLiteral("Numero do Conselho do profissional solicitante não informado."));
    // a state given that is no state is a code the version refuses: the code check names it
    r.falta(aparadoVazio(g.value(c.uf)), QStringLiteral("UF do Conselho do profissional solicitante não informado."));
}

void requisitosConsulta(Registro &r, const Linha &g, const Clinica &cli, const QString &validaPrestador)
{
    const auto v = [&g](const char *c) { return g.value(c); };
    inicioAtendimento(r, g);
    if (const std::optional<Id> id = contratadoConsulta(g, cli); !id) {
        r.vermelho(QStringLiteral("Erro ao gerar contratado executante, Codigo na Operadora ou CNPJ ou CPF incorretos "
                                  "no cadastro)."));
    } else {
        if (textoIdentidade(*id) != validaPrestador)
            r.aviso(Cor::Amarelo, kAvisoIdentidade);
        r.exige(elementoContratado(*id), id->valor);
    }
    r.exige("nomeContratado", myProcs::Alltrim(cli.nome));
    r.exige("CNES", myProcs::Alltrim(cli.cnes));
    exigeSolicitante(r, g, {"Med_Nome", "Med_CRMTabTISS", "Med_CRMNum", "Med_CRMUF"});
    r.exigeTexto("CBOS", v("Cbo_Codigo"));
    r.exigeTexto("indicacaoAcidente", v("Con_IndicaAcidente"));
    r.exige("dataAtendimento", Valor::data(v("Con_Data")));
    r.exigeTexto("tipoConsulta", v("Con_TipoConsulta"));
    exigeProcedimento(r, v("Pro_Nome").toString(), v("Pro_TabelaTISS"), v("Pro_Codigo"));
}

void requisitosHonorario(Registro &r, const Linha &g, const QList<Linha> &linhasGuia)
{
    const auto v = [&g](const char *c) { return g.value(c); };
    const QString numero = Valor::aparado(v("Hon_NumGuia"));
    r.inicioGuia(numero, v("Pac_Nome"));
    r.falta(numero.isEmpty(), QStringLiteral("Não possui número na guia."));
    r.exigeTexto("registroANS", v("Op_RegANS"));
    r.exigeTexto("guiaSolicInternacao", v("Hon_NumGuiaSol"));
    r.falta(aparadoVazio(v("Pac_Matricula")), QStringLiteral("Numero da carteira não informado."));
    r.falta(aparadoVazio(v("Pac_Nome")), QStringLiteral("Nome do Beneficiário não informado."));
    r.exigeTexto("atendimentoRN", v("Hon_RecemNato"));
    const Id executado = TissFormato::identidade(v("Hon_ContratadoExecutadoCNPJ"));
    if (executado.tipo == Id::Tipo::Cnpj)
        r.exige("cnpjLocalExecutante", executado.valor);
    else
        r.exigeTexto("codigoNaOperadora", v("Hon_ContratadoExecutadoCNPJ"));
    r.exigeTexto("nomeContratado", v("Hon_ContratadoExecutado"));
    r.exigeTexto("cnes", v("Hon_ContratadoExecutadoCnes"));
    r.exigeTexto("codigonaOperadora", v("Hon_ContratadoExecutanteCNPJ"));
    r.exigeTexto("nomeContratadoExecutante", v("Hon_ContratadoExecutante"));
    r.exigeTexto("cnesContratadoExecutante", v("Hon_ContratadoExecutanteCNES"));
    r.exige("dataInicioFaturamento", Valor::data(v("Hon_DataInicioFat")));
    r.exige("dataFimFaturamento", Valor::data(v("Hon_DataFinalFat")));
    if (linhasGuia.isEmpty()) {
        // the schemas require at least one line: no file
        r.vermelho(QStringLiteral("A guia não possui procedimentos."));
        return;
    }
    for (const Linha &lp : linhasGuia) {
        const auto p = [&lp](const char *c) { return lp.value(c); };
        if (r.desde304())
            r.exige("sequencialItem", Valor::inteiro(p("Hon_Seq")));
        r.exige("dataExecucao", Valor::data(p("Pro_Data")));
        if (!Valor::hora(p("Pro_HrIni")).isEmpty())
            r.falta(Valor::hora(p("Pro_HrFim")).isEmpty(),
                    QStringLiteral("Verifique o intervalo hora inicio e hora fim do procedimento."));
        const QString proNome = p("Pro_Nome").toString();
        exigeProcedimento(r, proNome, p("Pro_TabelaTISS"), p("Pro_Codigo"));
        r.falta(Valor::plano(proNome).left(60).isEmpty(), QStringLiteral("O Nome do procedimento não foi informado"));
        const QString qtde = Valor::inteiro(p("Pro_Qtde"));
        r.falta(qtde.isEmpty() || qtde.toLongLong() < 0,
                QStringLiteral("A quantidade xecutada de um procedimento esta incorreta."));
        const QString codProf = Valor::aparado(p("Hon_CodOpCPF"));
        if (codProf.isEmpty()) {
            r.exige("profissionais", QString()); // required: a red line
            continue;
        }
        r.exigeTexto("grauParticipacao", p("Grau_ID"));
        const Id idProf = TissFormato::identidade(codProf);
        r.exige(idProf.tipo == Id::Tipo::Cpf ? "cpfContratado" : "codigoPrestadorNaOperadora",
                idProf.tipo == Id::Tipo::Cpf ? idProf.valor : codProf);
        r.exigeTexto("nomeProfissional", p("Med_Nome"));
        r.falta(aparadoVazio(p("Med_CRMTabTISS")),
                QStringLiteral("O conselho do profissional: ") + proNome + QStringLiteral(" não esta cadastrado"));
        r.exigeTexto("numeroConselhoProfissional", p("Med_CRMNum"));
        r.exigeUF("UF", p("Med_CRMUF"));
        r.exigeTexto("CBO", p("Cbo_Codigo"));
    }
    r.exigePresente("valorTotalHonorarios", v("Hon_TotalGuia"));
    r.exige("dataEmissaoGuia", Valor::data(v("Hon_DataEmissao")));
}

// An SP/SADT guide's contracted party as the file names it, then the notice when it is not the
// header's provider.
void exigeContratado(Registro &r, const QVariant &valor, const QString &validaPrestador)
{
    const Id id = identidadeContratado(valor);
    r.exige(elementoContratado(id), id.valor);
    if (textoIdentidade(id) != validaPrestador)
        r.aviso(Cor::Amarelo, kAvisoIdentidade);
}

void requisitosSADT(Registro &r, const Linha &g, const QList<Linha> &linhasGuia, const QList<Linha> &despesas,
                    const QString &validaPrestador)
{
    const auto v = [&g](const char *c) { return g.value(c); };
    inicioAtendimento(r, g);
    exigeContratado(r, v("Con_ContratSolOpCNPJ"), validaPrestador);
    r.exigeTexto("nomeContratado", v("Con_ContratadoSol"));
    exigeSolicitante(r, g, {"MEDNOMESOL", "CRMTabTISSSOL", "CRMNUMSOL", "CRMUFSOL"});
    r.exigeTexto("CBOS", v("Cbo_CodigoSolicitante"));
    r.falta(aparadoVazio(v("Con_CaraterAtend")), QStringLiteral("Caráter de atendimento faltando. "));
    exigeContratado(r, v("Con_ContratExecOpCNPJ"), validaPrestador);
    r.exigeTexto("nomeContratado", v("Con_ContratadoExec"));
    r.exigeTexto("CNES", v("Con_Contratado_CnesExecutante"));
    r.exigeTexto("tipoAtendimento", v("Con_TipoAtendimento"));
    r.exigeTexto("indicacaoAcidente", v("Con_IndicaAcidente"));

    // the executed procedures, each line at its own date
    if (linhasGuia.isEmpty()) {
        r.aviso(Cor::Marrom, QStringLiteral("Não há procedimentos realizados, porem o arquivo será gerado. "));
    } else {
        for (const Linha &lp : linhasGuia) {
            const auto p = [&lp](const char *c) { return lp.value(c); };
            const QString proNome = p("Pro_Nome").toString();
            r.item(proNome);
            const QString dataLinha = Valor::data(p("Pro_Data"));
            r.exige("dataExecucao", dataLinha.isEmpty() ? Valor::data(v("Con_Data")) : dataLinha);
            exigeProcedimento(r, proNome, p("Pro_TabelaTISS"), p("Pro_Codigo"));
            r.falta(semLimpo(proNome), QStringLiteral("O Nome do procedimento não foi informado"));
            r.exige("quantidadeExecutada", Valor::inteiro(p("Pro_Qtde")));
            // the team only when the line names its professional (nomeProf, so never empty)
            if (semLimpo(p("Med_Nome")))
                continue;
            const QString cod = Valor::aparado(p("Con_CodOpCPF"));
            r.exige(myProcs::CpfOK(cod) ? "cpfContratado" : "codigoPrestadorNaOperadora", cod);
            r.exigeTexto("conselho", p("Med_CRMTabTISS"));
            r.exigeTexto("numeroConselhoProfissional", p("Med_CRMNum"));
            r.exigeUF("UF", p("Med_CRMUF"));
            r.exigeTexto("CBOS", p("Cbo_Codigo"));
        }
        r.fimItem();
    }

    // the other expenses (gases, daily rates, fees and rentals)
    if (despesas.isEmpty()) {
        r.aviso(Cor::Marrom, QStringLiteral("Esta guia não possui despesas."));
    } else {
        for (const Linha &ld : despesas) {
            const auto d = [&ld](const char *c) { return ld.value(c); };
            const QString descricao = d("Out_descricaoProcedimento").toString();
            r.item(descricao);
            r.exigeTexto("codigoDespesa", d("Out_dm_outrasDespesas"));
            r.exige("dataExecucao", Valor::data(d("Out_dataExecucao")));
            if (!Valor::hora(d("Out_horaInicial")).isEmpty())
                r.falta(Valor::hora(d("Out_horaFinal")).isEmpty(),
                        QStringLiteral("Verifique o intervalo hora inicio e hora fim da despesa.") + descricao);
            r.exigeTexto("codigoTabela", d("term_Codigo"));
            r.exigeTexto("codigoProcedimento", d("pro_codigo"));
            r.exigeTexto("unidadeMedida", d("Out_unidadeMedida"));
            r.exigeLimpo("descricaoProcedimento", descricao);
        }
        r.fimItem();
    }
    r.exigePresente("valorTotalGeral", v("Con_TotalGeral"));
}

// ---- the document: every element with a value, as the lists above require them ----------

// A leaf: written when it has a value (an empty required one was named by the lists above and
// keeps the file from being written).
void folha(const TissElemento &el, const char *nome, const QString &valor)
{
    if (!vazio(valor))
        el.folha(nome, valor, QString(), TissElemento::SeNaoVazia);
}

// A line's procedure and its amounts, as the fee and the SP/SADT lines both write them; the
// description comes cleaned as each kind of guide wants it.
void procedimentoEValores(const TissElemento &l, const Linha &lp, const QString &descricao)
{
    const auto p = [&lp](const char *c) { return lp.value(c); };
    const TissElemento proc = l.grupo("procedimento");
    folha(proc, "codigoTabela", p("Pro_TabelaTISS").toString());
    folha(proc, "codigoProcedimento", Valor::aparado(p("Pro_Codigo")).left(10));
    folha(proc, "descricaoProcedimento", descricao.left(60));
    folha(l, "quantidadeExecutada", Valor::inteiro(p("Pro_Qtde")));
    folha(l, "viaAcesso", Valor::inteiro(p("Pro_Via")));
    folha(l, "tecnicaUtilizada", Valor::inteiro(p("Pro_Tec")));
    folha(l, "reducaoAcrescimo", Valor::fator(p("Pro_Red")));
    folha(l, "valorUnitario", Valor::dinheiro(p("Pro_ValorUnit")));
    folha(l, "valorTotal", Valor::dinheiro(p("Pro_ValorTotal")));
}

void guiaConsulta(TissMensagem &msg, const Linha &r, const Clinica &cli)
{
    const auto v = [&r](const char *c) { return r.value(c); };
    const QString numero = Valor::aparado(v("Con_NumGuia"));
    const TissElemento g = msg.guia("guiaConsulta", numero, Valor::plano(v("Pac_Nome")));

    const TissElemento cab = g.grupo("cabecalhoConsulta");
    folha(cab, "registroANS", Valor::aparado(v("Op_RegANS")));
    folha(cab, "numeroGuiaPrestador", numero);
    folha(g, "numeroGuiaOperadora", Valor::aparado(v("Con_NumAtribOp")));

    const TissElemento ben = g.grupo("dadosBeneficiario");
    folha(ben, "numeroCarteira", Valor::aparado(v("Pac_Matricula")));
    folha(ben, "atendimentoRN", Valor::aparado(v("Con_AtendRN")));
    folha(ben, "nomeBeneficiario", Valor::plano(v("Pac_Nome")));
    folha(ben, "numeroCNS", Valor::aparado(v("Pac_SUS")));

    const TissElemento ce = g.grupo("contratadoExecutante");
    if (const std::optional<Id> id = contratadoConsulta(r, cli))
        folha(ce, elementoContratado(*id), id->valor);
    folha(ce, "nomeContratado", myProcs::Alltrim(cli.nome));
    folha(ce, "CNES", myProcs::Alltrim(cli.cnes));

    const TissElemento pe = g.grupo("profissionalExecutante");
    folha(pe, "nomeProfissional", Valor::plano(v("Med_Nome")));
    folha(pe, "conselhoProfissional", Valor::aparado(v("Med_CRMTabTISS")));
    folha(pe, "numeroConselhoProfissional", Valor::aparado(v("Med_CRMNum")));
    folha(pe, "UF", TissFormato::uf(v("Med_CRMUF")));
    folha(pe, "CBOS", Valor::aparado(v("Cbo_Codigo")));

    folha(g, "indicacaoAcidente", Valor::plano(v("Con_IndicaAcidente")));
    const TissElemento da = g.grupo("dadosAtendimento");
    folha(da, "dataAtendimento", Valor::data(v("Con_Data")));
    folha(da, "tipoConsulta", Valor::plano(v("Con_TipoConsulta")));
    const TissElemento proc = da.grupo("procedimento");
    folha(proc, "codigoTabela", v("Pro_TabelaTISS").toString());
    folha(proc, "codigoProcedimento", Valor::aparado(v("Pro_Codigo")).left(10));
    folha(proc, "valorProcedimento", Valor::dinheiro(v("Pro_Valor")));
}

void guiaHonorario(TissMensagem &msg, const Linha &r, const QList<Linha> &linhasGuia)
{
    const auto v = [&r](const char *c) { return r.value(c); };
    const bool desde304 = msg.versao().codigo >= 4;
    const QString numero = Valor::aparado(v("Hon_NumGuia"));
    const TissElemento g = msg.guia("guiaHonorarios", numero, Valor::plano(v("Pac_Nome")));

    const TissElemento cab = g.grupo("cabecalhoGuia");
    folha(cab, "registroANS", Valor::aparado(v("Op_RegANS")));
    folha(cab, "numeroGuiaPrestador", numero);
    folha(g, "guiaSolicInternacao", Valor::aparado(v("Hon_NumGuiaSol")));
    folha(g, "senha", Valor::aparado(v("Hon_Senha")));
    folha(g, "numeroGuiaOperadora", Valor::aparado(v("Hon_NumGuiaATribuido")));

    const TissElemento ben = g.grupo("beneficiario");
    folha(ben, "numeroCarteira", Valor::aparado(v("Pac_Matricula")));
    folha(ben, "nomeBeneficiario", Valor::plano(v("Pac_Nome")));
    folha(ben, "atendimentoRN", Valor::aparado(v("Hon_RecemNato")));

    const TissElemento local = g.grupo("localContratado");
    const Id executado = TissFormato::identidade(v("Hon_ContratadoExecutadoCNPJ"));
    const TissElemento codLocal = local.grupo("codigoContratado");
    if (executado.tipo == Id::Tipo::Cnpj)
        folha(codLocal, "cnpjLocalExecutante", executado.valor);
    else
        folha(codLocal, "codigoNaOperadora", Valor::plano(v("Hon_ContratadoExecutadoCNPJ")));
    folha(local, "nomeContratado", Valor::plano(v("Hon_ContratadoExecutado")));
    folha(local, "cnes", Valor::plano(v("Hon_ContratadoExecutadoCnes")));

    const TissElemento exec = g.grupo("dadosContratadoExecutante");
    folha(exec, "codigonaOperadora", Valor::plano(v("Hon_ContratadoExecutanteCNPJ")));
    folha(exec, "nomeContratadoExecutante", Valor::plano(v("Hon_ContratadoExecutante")));
    folha(exec, "cnesContratadoExecutante", Valor::plano(v("Hon_ContratadoExecutanteCNES")));

    const TissElemento intern = g.grupo("dadosInternacao");
    folha(intern, "dataInicioFaturamento", Valor::data(v("Hon_DataInicioFat")));
    folha(intern, "dataFimFaturamento", Valor::data(v("Hon_DataFinalFat")));

    if (linhasGuia.isEmpty())
        return;
    const TissElemento realizados = g.grupo("procedimentosRealizados");
    for (const Linha &lp : linhasGuia) {
        const auto p = [&lp](const char *c) { return lp.value(c); };
        const TissElemento l = realizados.grupo("procedimentoRealizado");
        if (desde304)
            folha(l, "sequencialItem", Valor::inteiro(p("Hon_Seq")));
        folha(l, "dataExecucao", Valor::data(p("Pro_Data")));
        if (const QString inicio = Valor::hora(p("Pro_HrIni")); !inicio.isEmpty()) {
            folha(l, "horaInicial", inicio);
            folha(l, "horaFinal", Valor::hora(p("Pro_HrFim")));
        }
        procedimentoEValores(l, lp, Valor::plano(p("Pro_Nome")));

        const QString codProf = Valor::aparado(p("Hon_CodOpCPF"));
        if (codProf.isEmpty())
            continue;
        const TissElemento prof = l.grupo("profissionais");
        folha(prof, "grauParticipacao", Valor::aparado(p("Grau_ID")));
        const Id idProf = TissFormato::identidade(codProf);
        folha(prof.grupo("codProfissional"),
              idProf.tipo == Id::Tipo::Cpf ? "cpfContratado" : "codigoPrestadorNaOperadora",
              idProf.tipo == Id::Tipo::Cpf ? idProf.valor : codProf);
        folha(prof, "nomeProfissional", Valor::aparado(p("Med_Nome")));
        folha(prof, "conselhoProfissional", Valor::aparado(p("Med_CRMTabTISS")));
        folha(prof, "numeroConselhoProfissional", Valor::aparado(p("Med_CRMNum")));
        folha(prof, "UF", TissFormato::uf(p("Med_CRMUF")));
        folha(prof, "CBO", Valor::aparado(p("Cbo_Codigo")));
    }
    folha(g, "observacao", Valor::plano(v("Hon_ObservacaoGuia")));
    folha(g, "valorTotalHonorarios", v("Hon_TotalGuia").isNull() ? QString() : Valor::dinheiro(v("Hon_TotalGuia")));
    folha(g, "dataEmissaoGuia", Valor::data(v("Hon_DataEmissao")));
}

// The executed procedures of an SP/SADT guide, each line at its own date, hours and factor.
void procedimentosSADT(const TissVersaoLote &versao, const QList<Linha> &linhasGuia, const Linha &guia,
                       const TissElemento &g)
{
    if (linhasGuia.isEmpty())
        return;
    const QString horaGuia = Valor::hora(guia.value("Con_Hora"));
    const TissElemento executados = g.grupo("procedimentosExecutados");
    int seq = 0;
    for (const Linha &lp : linhasGuia) {
        const auto p = [&lp](const char *c) { return lp.value(c); };
        const TissElemento l = executados.grupo("procedimentoExecutado");
        ++seq;
        if (versao.codigo >= 4)
            folha(l, "sequencialItem", QString::number(seq));
        const QString dataLinha = Valor::data(p("Pro_Data"));
        folha(l, "dataExecucao", dataLinha.isEmpty() ? Valor::data(guia.value("Con_Data")) : dataLinha);
        QString inicio = Valor::hora(p("Pro_HrIni"));
        QString fim = Valor::hora(p("Pro_HrFim"));
        if (inicio.isEmpty() || fim.isEmpty())
            inicio = fim = horaGuia;
        if (!inicio.isEmpty()) {
            folha(l, "horaInicial", inicio);
            folha(l, "horaFinal", fim);
        }
        procedimentoEValores(l, lp, Valor::limpo(p("Pro_Nome")));

        const QString nomeProf = Valor::limpo(p("Med_Nome"));
        if (!nomeProf.isEmpty()) {
            const TissElemento equipe = l.grupo("equipeSadt");
            folha(equipe, "grauPart", Valor::aparado(p("Grau_ID")));
            const QString cod = Valor::aparado(p("Con_CodOpCPF"));
            folha(equipe.grupo("codProfissional"), myProcs::CpfOK(cod) ? "cpfContratado" : "codigoPrestadorNaOperadora",
                  cod);
            folha(equipe, "nomeProf", nomeProf);
            folha(equipe, "conselho", Valor::aparado(p("Med_CRMTabTISS")));
            folha(equipe, "numeroConselhoProfissional", Valor::aparado(p("Med_CRMNum")));
            folha(equipe, "UF", TissFormato::uf(p("Med_CRMUF")));
            folha(equipe, "CBOS", Valor::aparado(p("Cbo_Codigo")));
        }
    }
}

// The other expenses of an SP/SADT guide (gases, daily rates, fees and rentals).
void despesasSADT(const TissVersaoLote &versao, const QList<Linha> &despesas, const TissElemento &g)
{
    if (despesas.isEmpty())
        return;
    const TissElemento outras = g.grupo("outrasDespesas");
    int seq = 0;
    for (const Linha &ld : despesas) {
        const auto d = [&ld](const char *c) { return ld.value(c); };
        const QString descricao = d("Out_descricaoProcedimento").toString();
        const TissElemento despesa = outras.grupo("despesa");
        ++seq;
        if (versao.codigo >= 4)
            folha(despesa, "sequencialItem", QString::number(seq));
        folha(despesa, "codigoDespesa", Valor::plano(d("Out_dm_outrasDespesas")));
        const TissElemento servicos = despesa.grupo("servicosExecutados");
        folha(servicos, "dataExecucao", Valor::data(d("Out_dataExecucao")));
        if (const QString inicio = Valor::hora(d("Out_horaInicial")); !inicio.isEmpty()) {
            folha(servicos, "horaInicial", inicio);
            folha(servicos, "horaFinal", Valor::hora(d("Out_horaFinal")));
        }
        folha(servicos, "codigoTabela", Valor::plano(d("term_Codigo")));
        folha(servicos, "codigoProcedimento", Valor::plano(d("pro_codigo")));
        folha(servicos, "quantidadeExecutada", Valor::quantidade(d("Out_quantidadeExecutada")));
        folha(servicos, "unidadeMedida", Valor::plano(d("Out_unidadeMedida")));
        folha(servicos, "reducaoAcrescimo", Valor::dinheiro(d("Out_reducaoAcrescimo")));
        folha(servicos, "valorUnitario", Valor::dinheiro(d("Out_valorUnitario")));
        folha(servicos, "valorTotal", Valor::dinheiro(d("Out_valorTotal")));
        folha(servicos, "descricaoProcedimento", Valor::limpo(descricao));
        folha(servicos, "registroANVISA", Valor::plano(d("Out_registroANVISA")));
        folha(servicos, "codigoRefFabricante", Valor::plano(d("Out_codigoRefFabricante")));
        folha(servicos, "autorizacaoFuncionamento", Valor::plano(d("Out_autorizacaoFuncionamento")));
    }
}

void guiaSADT(TissMensagem &msg, const Linha &r, const QList<Linha> &linhasGuia, const QList<Linha> &despesas)
{
    const auto v = [&r](const char *c) { return r.value(c); };
    const QString numero = Valor::aparado(v("Con_NumGuia"));
    const TissElemento g = msg.guia("guiaSP-SADT", numero, Valor::plano(v("Pac_Nome")));

    const TissElemento cab = g.grupo("cabecalhoGuia");
    folha(cab, "registroANS", Valor::aparado(v("Op_RegANS")));
    folha(cab, "numeroGuiaPrestador", numero);
    folha(cab, "guiaPrincipal", Valor::aparado(v("Con_NumGuiaPrincipal")));

    // the authorisation: written once, with only what it holds; the operator's number goes
    // with the date; a validity carrying a time of day is left out
    const QString data = Valor::data(v("Con_Data"));
    const QString senha = Valor::plano(v("Con_Senha"));
    const QVariant validade = v("Con_Validade_Senha");
    const bool validadeComHora = validade.typeId() == QMetaType::QDateTime && validade.toDateTime().time() != QTime(0, 0);
    const QString dataValidade = validadeComHora ? QString() : Valor::data(validade);
    if (!data.isEmpty() || !senha.isEmpty() || !dataValidade.isEmpty()) {
        const TissElemento aut = g.grupo("dadosAutorizacao");
        if (!data.isEmpty()) {
            folha(aut, "numeroGuiaOperadora", Valor::aparado(v("Con_NumAtribOp")));
            folha(aut, "dataAutorizacao", data);
        }
        folha(aut, "senha", senha);
        folha(aut, "dataValidadeSenha", dataValidade);
    }

    const TissElemento ben = g.grupo("dadosBeneficiario");
    folha(ben, "numeroCarteira", Valor::aparado(v("Pac_Matricula")));
    folha(ben, "atendimentoRN", Valor::aparado(v("Con_AtendRN")));
    folha(ben, "nomeBeneficiario", Valor::plano(v("Pac_Nome")));
    folha(ben, "numeroCNS", Valor::aparado(v("Pac_SUS")));

    const TissElemento sol = g.grupo("dadosSolicitante");
    const TissElemento contratadoSol = sol.grupo("contratadoSolicitante");
    const Id idSol = identidadeContratado(v("Con_ContratSolOpCNPJ"));
    folha(contratadoSol, elementoContratado(idSol), idSol.valor);
    folha(contratadoSol, "nomeContratado", Valor::aparado(v("Con_ContratadoSol")));
    const TissElemento prof = sol.grupo("profissionalSolicitante");
    folha(prof, "nomeProfissional", Valor::plano(v("MEDNOMESOL")));
    folha(prof, "conselhoProfissional", Valor::aparado(v("CRMTabTISSSOL")));
    folha(prof, "numeroConselhoProfissional", Valor::aparado(v("CRMNUMSOL")));
    folha(prof, "UF", TissFormato::uf(v("CRMUFSOL")));
    folha(prof, "CBOS", Valor::aparado(v("Cbo_CodigoSolicitante")));

    const TissElemento solicitacao = g.grupo("dadosSolicitacao");
    folha(solicitacao, "dataSolicitacao", data);
    const QString carater = Valor::aparado(v("Con_CaraterAtend"));
    folha(solicitacao, "caraterAtendimento", carater == QLatin1String("E") ? QStringLiteral("1") : QStringLiteral("2"));
    folha(solicitacao, "indicacaoClinica", Valor::plano(v("Con_IndicacaoClinica")));

    const TissElemento exec = g.grupo("dadosExecutante");
    const TissElemento contratadoExec = exec.grupo("contratadoExecutante");
    const Id idExec = identidadeContratado(v("Con_ContratExecOpCNPJ"));
    folha(contratadoExec, elementoContratado(idExec), idExec.valor);
    folha(contratadoExec, "nomeContratado", Valor::aparado(v("Con_ContratadoExec")));
    folha(exec, "CNES", Valor::aparado(v("Con_Contratado_CnesExecutante")));

    const TissElemento atend = g.grupo("dadosAtendimento");
    folha(atend, "tipoAtendimento", Valor::plano(v("Con_TipoAtendimento")));
    folha(atend, "indicacaoAcidente", Valor::plano(v("Con_IndicaAcidente")));
    // "0" and an empty kind are left out (the element may not be empty)
    const QString tipoConsulta = Valor::plano(v("Con_TipoConsulta"));
    if (tipoConsulta != QLatin1String("0"))
        folha(atend, "tipoConsulta", tipoConsulta);
    folha(atend, "motivoEncerramento", Valor::plano(v("Con_MotivoEncerramento")));

    procedimentosSADT(msg.versao(), linhasGuia, r, g);
    despesasSADT(msg.versao(), despesas, g);
    folha(g, "observacao", Valor::plano(v("Con_ObservacaoGuia")));

    // the totals as stored, each when it has a value (the grand total is required)
    const TissElemento total = g.grupo("valorTotal");
    const std::pair<const char *, const char *> totais[] = {
        {"valorProcedimentos", "Con_TotalProced"},   {"valorDiarias", "Con_TotalDiaria"},
        {"valorTaxasAlugueis", "Con_TotalTaxasAlu"}, {"valorMateriais", "Con_TotalMateriais"},
        {"valorMedicamentos", "Con_TotalMedicamento"}, {"valorOPME", "Con_TotalOpmed"},
        {"valorGasesMedicinais", "Con_TotalGases"},  {"valorTotalGeral", "Con_TotalGeral"},
    };
    for (const auto &[elemento, coluna] : totais) {
        const QVariant valor = v(coluna);
        folha(total, elemento, valor.isNull() ? QString() : Valor::dinheiro(valor));
    }
}

// ---- one guide -------------------------------------------------------------------------

// What the writer reads of a set of guides: their rows, and their lines and expenses by guide.
struct Leitura
{
    QList<Linha> guias;
    QHash<qint64, QList<Linha>> linhas, despesas;
};

const char *chaveGuia(Origem origem)
{
    return LoteAntigo::honorario(origem) ? "Hon_Codigo" : "Con_Codigo";
}

// The guides the choice takes, then their lines and expenses where the origin has them, one
// statement each; every column the file carries, or (the inclusion) those its check reads.
Leitura leGuias(DbConnection &conn, Origem origem, const LotesAntigosSql::Escolha &escolha,
                LotesAntigosSql::Colunas colunas = LotesAntigosSql::Colunas::DoArquivo)
{
    const LotesAntigosSql::Tipo tipo = tipoSql(origem);
    const auto comando = [&](const QString &sql) {
        SqlComando c = SqlComando::seleciona(conn, sql);
        LotesAntigosSql::vincula(c, escolha);
        return c;
    };
    Leitura l;
    l.guias = linhas(comando(LotesAntigosSql::guias(tipo, escolha.por, colunas)));
    if (l.guias.isEmpty() || origem == Origem::Consulta)
        return l;
    l.linhas = porGuia(comando(LotesAntigosSql::linhas(tipo, escolha.por, colunas)), chaveGuia(origem));
    if (origem == Origem::SADT)
        l.despesas = porGuia(comando(LotesAntigosSql::despesas(escolha.por, colunas)), chaveGuia(origem));
    return l;
}

QString numeroDaGuia(Origem origem, const Linha &g)
{
    return Valor::aparado(g.value(LoteAntigo::honorario(origem) ? "Hon_NumGuia" : "Con_NumGuia"));
}

// What the guide needs, into the log (its lines with the notices between): the one list, for
// the export and the inclusion alike.
void registraGuia(Registro &r, Origem origem, const Leitura &l, const Linha &g, const Clinica &cli,
                  const QString &validaPrestador)
{
    const qint64 chave = g.value(chaveGuia(origem)).toLongLong();
    if (LoteAntigo::honorario(origem))
        requisitosHonorario(r, g, l.linhas.value(chave));
    else if (origem == Origem::Consulta)
        requisitosConsulta(r, g, cli, validaPrestador);
    else
        requisitosSADT(r, g, l.linhas.value(chave), l.despesas.value(chave), validaPrestador);
}

// The guide into the message as the lot file carries it.
void escreveGuia(TissMensagem &msg, Origem origem, const Leitura &l, const Linha &g, const Clinica &cli)
{
    const qint64 chave = g.value(chaveGuia(origem)).toLongLong();
    if (LoteAntigo::honorario(origem))
        guiaHonorario(msg, g, l.linhas.value(chave));
    else if (origem == Origem::Consulta)
        guiaConsulta(msg, g, cli);
    else
        guiaSADT(msg, g, l.linhas.value(chave), l.despesas.value(chave));
}

QList<const GuiaDominios::FilaAntiga *> filas(const QList<Linha> &l)
{
    QList<const GuiaDominios::FilaAntiga *> f;
    f.reserve(l.size());
    for (const Linha &x : l)
        f << &x;
    return f;
}

// The coded values of the guide the check's version refuses, wherever the file takes them from
// (the guide, its lines and expenses, the doctor registry), as lot messages.
QStringList codigosRecusados(const GuiaDominios::ConferenciaAntiga &conferencia, Origem origem, const Leitura &l,
                             const Linha &g)
{
    const qint64 chave = g.value(chaveGuia(origem)).toLongLong();
    const auto linhasGuia = l.linhas.constFind(chave);
    const auto despesasGuia = l.despesas.constFind(chave);
    const QList<GuiaDominios::Falha> falhas = conferencia.confere(
        g, linhasGuia == l.linhas.cend() ? QList<const GuiaDominios::FilaAntiga *>() : filas(*linhasGuia),
        despesasGuia == l.despesas.cend() ? QList<const GuiaDominios::FilaAntiga *>() : filas(*despesasGuia));
    if (falhas.isEmpty())
        return {};
    const QString numero = numeroDaGuia(origem, g);
    const QString paciente = Valor::aparado(g.value("Pac_Nome"));
    QStringList l2;
    for (const GuiaDominios::Falha &f : falhas)
        l2 << GuiaDominios::mensagemLote(numero, paciente, f);
    return l2;
}

Clinica clinicaDe(const QList<Linha> &guias)
{
    Clinica cli;
    if (!guias.isEmpty()) {
        cli.cnpjCpf = guias.first().value("Clinica_CNPJ_CPF").toString();
        cli.nome = guias.first().value("Clinica_Nome").toString();
        cli.cnes = guias.first().value("Clinica_RegANS").toString();
    }
    return cli;
}

TissMensagem::Raiz raizDa(const TissVersaoLote &versao)
{
    return versao.codigo == 6 ? TissMensagem::Raiz::Antiga305 : TissMensagem::Raiz::Localizada;
}

// ---- the run ---------------------------------------------------------------------------

QString mensagemStatus()
{
    return QStringLiteral("Falha ao alterar lote.");
}

Resultado fim(Tipo tipo, QList<LinhaLog> log, const QString &mensagem, const QString &titulo, bool erro)
{
    Resultado r;
    r.tipo = tipo;
    r.linhas = std::move(log);
    r.mensagem = mensagem;
    r.titulo = titulo;
    r.erro = erro;
    return r;
}

// `criadas`: the folders made for the files, kept across the attempts of one export.
Resultado umaVez(DbConnection &conn, const Pedido &pedido, QStringList &criadas)
{
    const bool honorario = LoteAntigo::honorario(pedido.origem);
    const auto progresso = [&](int valor, int maximo) {
        if (pedido.progresso)
            pedido.progresso(valor, maximo);
    };
    const QString recusa = honorario ? QStringLiteral("Verifique os problemas encontrados.")
                                     : QStringLiteral("Verifique os erros encontrados.");
    const QString tituloRecusa = honorario ? QStringLiteral("DORIMAN") : QStringLiteral("DORMIAN");
    QList<LinhaLog> log;
    QElapsedTimer relogio;
    relogio.start();
    // the time since the last mark goes to `parte` of the request's times, if it has them
    const auto marca = [&](qint64 Tempos::*parte) {
        const qint64 agora = relogio.nsecsElapsed();
        if (pedido.tempos)
            pedido.tempos->*parte += agora;
        relogio.start();
    };

    const auto versao = TissVersaoLote::doTexto(pedido.versao);
    if (!versao || versao->familia4() || !kVersoes.contains(pedido.versao))
        return fim(Tipo::Recusado, log, QStringLiteral("Versão do TISS do convênio inválida: ") + pedido.versao + QLatin1Char('.'),
                   LoteAntigo::kTitulo, false);

    TransactionGuard tx(conn);
    // the lot, this clinic's, locked until the end: two desks never export it at once
    const QVariant lote = SqlComando::seleciona(conn, QStringLiteral("SELECT Lot_Cod FROM vestrel35_clientes.lotes_cabecalho "
                                                                     "WHERE Cli_ID = :cli AND Lot_Cod = :lote "
                                                                     "AND Lot_Tipo = :tipo FOR UPDATE"))
                              .param(QStringLiteral("cli"), pedido.cliId)
                              .param(QStringLiteral("lote"), pedido.lote)
                              .param(QStringLiteral("tipo"), LoteAntigo::tipoLote(pedido.origem))
                              .primeiroValor();
    if (lote.isNull())
        return fim(Tipo::Recusado, log, QStringLiteral("O lote não foi encontrado; ele pode ter sido apagado em outra estação."),
                   LoteAntigo::kTitulo, false);

    // the lot's guides, lines and expenses in one statement each, grouped by guide; the clinic's
    // own data comes with every guide row (the first one's is read)
    const Leitura leitura = leGuias(conn, pedido.origem, LotesAntigosSql::Escolha::doLote(pedido.cliId, pedido.lote));
    const QList<Linha> &guias = leitura.guias;
    const Clinica cli = clinicaDe(guias);
    const int maximo = int(guias.size()) + 10;
    marca(&Tempos::leitura);
    progresso(0, maximo);

    const QString numeroLote = QString::number(pedido.lote);
    if (guias.isEmpty() || guias.size() > TissMensagem::kMaxGuias) {
        log.append({Cor::Vermelho, guias.isEmpty() ? QStringLiteral("O lote não possui guias.")
                                                   : QStringLiteral("O lote possui mais de 100 guias.")});
        return fim(Tipo::Recusado, log, recusa, tituloRecusa, false);
    }

    // the header's provider: a fee lot's from its first guide's executing party, the others'
    // from the clinic's code at the operator, else the clinic's CNPJ or CPF
    const Linha &primeira = guias.first();
    TissMensagem::Cabecalho cab;
    if (honorario) {
        const Id id = TissFormato::identidade(primeira.value("Hon_ContratadoExecutanteCNPJ"));
        if (!id.valor.isEmpty())
            cab.prestador = id;
    } else {
        cab.prestador = TissMensagem::identidadeNovoLote(primeira.value("Op_CodOP").toString(), cli.cnpjCpf);
    }
    const QString regAns = Valor::aparado(primeira.value("Op_RegANS"));
    cab.registroANS = regAns;
    cab.numeroLote = numeroLote;
    const QString validaPrestador = cab.prestador && !cab.prestador->valor.isEmpty() ? textoIdentidade(*cab.prestador) : QString();
    TissMensagem msg(*versao, cab, raizDa(*versao));
    Registro e(log, *versao);
    for (const TissProblema &p : msg.problemas()) {
        if (p.onde.isEmpty())
            e.vermelho(p.texto);
    }
    e.linha(Cor::Verde, QStringLiteral("Envio de Lote numero: ") + numeroLote
                            + (honorario ? QStringLiteral("na versão: 3.00.XX do prestador de: ")
                                         : QStringLiteral("na versão: 3.02.0X do prestador de: "))
                            + validaPrestador + QStringLiteral(" para operadora de registro: ") + regAns);
    progresso(honorario ? 3 : 5, maximo);
    int passo = honorario ? 3 : 5;
    // every guide's needs listed, then the codes the version refuses: both kinds are listed,
    // whichever comes first; the document is built only while nothing blocks it
    const GuiaDominios::ConferenciaAntiga codigos(LoteAntigo::tipoLote(pedido.origem), versao->codigo);
    for (const Linha &g : guias) {
        registraGuia(e, pedido.origem, leitura, g, cli, validaPrestador);
        for (const QString &c : codigosRecusados(codigos, pedido.origem, leitura, g))
            e.vermelho(c);
        if (e.valida())
            escreveGuia(msg, pedido.origem, leitura, g, cli);
        progresso(++passo, maximo);
    }
    if (!e.valida())
        return fim(Tipo::Recusado, log, recusa, tituloRecusa, false);
    marca(&Tempos::montagem);

    // the schema's check before a number is taken: a red line for each element it refuses
    const TissMensagem::Conferencia conferencia = msg.confereEsquema();
    marca(&Tempos::validacao);
    if (!conferencia.valida()) {
        if (!conferencia.falha.isEmpty())
            e.vermelho(conferencia.falha);
        for (const TissProblema &p : conferencia.problemas)
            e.vermelho(p.linha());
        return fim(Tipo::Recusado, log, recusa, tituloRecusa, false);
    }

    // the operator's dated folder is made as every lot's is; the file goes into "VestrelXML"
    // itself, through the handle the check opened: a link put in its place since is never
    // written through
    const myProcs::PastaXML pastaXml = myProcs::AbreDirXML(pedido.operadora);
    if (!pastaXml.isOpen())
        return fim(Tipo::Pasta, log, LoteGravacao::mensagemPasta(pastaXml.motivo), QStringLiteral("DORMIAN"), true);
    criadas << pastaXml.criadas;
    // the folders made now durable in their parents at once, whatever becomes of this export
    if (const QString falha = LoteGravacao::sincronizaCriadas(criadas, pastaXml); !falha.isEmpty())
        return fim(Tipo::Falha, log, falha, LoteAntigo::kTitulo, true);
    progresso(passo + 3, maximo);

    // the clinic's next number: one statement takes it and gives it back (as the statement's
    // LAST_INSERT_ID), the row locked to the commit, so two desks never share one; a rollback
    // gives it back
    const qint64 numero =
        SqlComando::comando(conn, QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia (Cli_ID, Lt_Seq) "
                                                 "VALUES (:cli, LAST_INSERT_ID(1)) "
                                                 "ON DUPLICATE KEY UPDATE Lt_Seq = LAST_INSERT_ID(Lt_Seq + 1)"))
            .param(QStringLiteral("cli"), pedido.cliId)
            .executaNovaChave();
    if (numero <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o número do lote."));

    relogio.start();
    const TissMensagem::Arquivo arq = msg.prepara(numero, Clock::now());
    const QString pasta = pastaXml.xml.path() + QLatin1Char('/');
    const QString final = pastaXml.xml.filePath(arq.nome);
    // the file complete, synced and in place before the lot is marked: a lot the database calls
    // exported always has its file; it goes again unless the commit is made (or may have been)
    LoteRegistro::Exportacao exportacao;
    LoteRegistro::passo("numero");
    // written and synced under a temporary name first, so the record knows its bytes before the
    // file takes its name
    LoteGravacao::Preparado xml = LoteGravacao::preparaArquivo(msg, pastaXml.xml, arq.nome);
    if (!xml.erro.isEmpty())
        return fim(Tipo::Falha, log, xml.erro, LoteAntigo::kTitulo, true);
    exportacao.preparado(pastaXml.xml, std::move(xml.arquivo), arq.nome, xml.hash);
    LoteRegistro::passo("xml escrito");
    // the lot "P" with this export's own mark, which only this transaction writes: the proof read
    // when the answer to its COMMIT is lost; the export's record before its file takes its name
    const LoteRegistro::Prova prova{LoteRegistro::Prova::Tipo::LoteAntigo, pedido.cliId, pedido.lote, numero,
                                    LoteRegistro::novaMarca()};
    if (const QString motivo = exportacao.anuncia(conn, prova, pastaXml.xml.path()); !motivo.isEmpty())
        return fim(Tipo::Falha, log, LoteRegistro::mensagemSemRegistro(pedido.lote, motivo), LoteAntigo::kTitulo, true);
    if (const QString falha = exportacao.poeNoLugar(); !falha.isEmpty())
        return fim(Tipo::Falha, log, falha, LoteAntigo::kTitulo, true);
    marca(&Tempos::hashGravacao);
    progresso(passo + 5, maximo);

    try {
        const int feitas = SqlComando::altera(conn, QStringLiteral("vestrel35_clientes.lotes_cabecalho"))
                               .valor(QStringLiteral("Lot_Status"), QStringLiteral("P"))
                               .expressao(QStringLiteral("Lot_Exportacoes"), LoteRegistro::marcaNoLote())
                               .param(QStringLiteral("marca"), prova.marca)
                               .onde(QStringLiteral("Cli_ID = :cli AND Lot_Cod = :lote"))
                               .param(QStringLiteral("cli"), pedido.cliId)
                               .param(QStringLiteral("lote"), pedido.lote)
                               .executa();
        if (feitas != 1)
            return fim(Tipo::Status, log, mensagemStatus(), LoteAntigo::kTitulo, true);
    } catch (const EDatabaseError &erro) {
        if (DbConnection::isConflict(erro.nativeCode()))
            throw;
        return fim(Tipo::Status, log, mensagemStatus(), LoteAntigo::kTitulo, true);
    }
    LoteRegistro::passo("banco");
    // the file's name durable before the lot says it was exported
    if (const QString falha = LoteGravacao::sincronizaPasta(pastaXml.xml, final); !falha.isEmpty())
        return fim(Tipo::Falha, log, falha, LoteAntigo::kTitulo, true);
    LoteRegistro::passo("pasta sincronizada");
    const LoteRegistro::Desfecho d = exportacao.confirma(tx, conn, QStringLiteral("lote %1").arg(pedido.lote));
    if (d.tipo == LoteRegistro::Desfecho::Tipo::Incerto) {
        Resultado r = fim(Tipo::Incerto, log, d.mensagem, LoteRegistro::kTitulo, true);
        r.pasta = pasta;
        r.arquivo = final;
        r.numero = numero;
        return r;
    }
    progresso(maximo, maximo);

    Resultado r = fim(Tipo::Gravado, log, QStringLiteral("Arquivo criado no diretório: ") + pasta, LoteAntigo::kTitulo, false);
    r.pasta = pasta;
    r.arquivo = final;
    r.numero = numero;
    return r;
}

} // namespace

QStringList leiturasDoLote(Origem origem)
{
    return leituras(origem, LotesAntigosSql::Escolha::Por::Lote, LotesAntigosSql::Colunas::DoArquivo);
}

QStringList leiturasDaInclusao(Origem origem)
{
    return leituras(origem, LotesAntigosSql::Escolha::Por::Guias, LotesAntigosSql::Colunas::DaConferencia);
}

QHash<qint64, QString> recusasNaInclusao(DbConnection &conn, qint64 cliId, Origem origem, qint64 opId,
                                         const QList<qint64> &guias)
{
    QHash<qint64, QString> recusas;
    if (guias.isEmpty())
        return recusas;
    DbConnection::Lease lease(conn);
    // the operator's 3.x version; on none or a 4.x one the codes wait for the version the export
    // is given, and what the guides need is checked as 3.05.00 writes it
    const int versaoOp = GuiaDominios::versaoAntigaDaOperadora(conn, cliId, opId);
    const QString semCodigos = versaoOp != 0 ? GuiaDominios::semAcesso(versaoOp) : QString();
    const auto versao = TissVersaoLote::doTexto(versaoOp != 0 ? kVersoes.at(versaoOp - 1) : kVersoes.last());
    // the columns the check reads, not the whole rows the file needs
    const Leitura leitura = leGuias(conn, origem, LotesAntigosSql::Escolha::dasGuias(cliId, guias),
                                    LotesAntigosSql::Colunas::DaConferencia);
    if (leitura.guias.isEmpty())
        return recusas;
    std::optional<GuiaDominios::ConferenciaAntiga> conferencia;
    if (versaoOp != 0 && semCodigos.isEmpty())
        conferencia.emplace(LoteAntigo::tipoLote(origem), versaoOp);
    // the same list of what each element needs as the export's, its red lines only
    QList<LinhaLog> log;
    Registro e(log, *versao);
    e.paraInclusao();
    const Clinica cli = clinicaDe(leitura.guias);
    for (const Linha &g : leitura.guias) {
        log.clear();
        registraGuia(e, origem, leitura, g, cli, QString());
        QStringList textos;
        if (!log.isEmpty()) {
            const QString prefixo =
                QStringLiteral("Guia %1 - %2: ").arg(numeroDaGuia(origem, g), Valor::aparado(g.value("Pac_Nome")));
            for (const LinhaLog &l : log)
                textos << prefixo + l.texto.trimmed();
        }
        if (!semCodigos.isEmpty())
            textos << semCodigos;
        else if (conferencia)
            textos << codigosRecusados(*conferencia, origem, leitura, g);
        if (!textos.isEmpty())
            recusas.insert(g.value(chaveGuia(origem)).toLongLong(), textos.join(QLatin1Char('\n')));
    }
    return recusas;
}

QStringList conferidas(DbConnection &conn, qint64 cliId)
{
    return LoteRegistro::conferidas(conn, LoteRegistro::Prova::Tipo::LoteAntigo, cliId);
}

Resultado exporta(DbConnection &conn, const Pedido &pedido)
{
    // an earlier export of the lot whose outcome was not known is read again first, on a
    // connection of its own (this one may be the one lost): no new number while it stands
    const LoteRegistro::AntesDeExportar antes =
        LoteRegistro::antesDeExportar(conn, LoteRegistro::Prova::Tipo::LoteAntigo, pedido.cliId, pedido.lote);
    if (!antes.texto.isEmpty()) {
        Resultado r = fim(Tipo::Duvida, {}, antes.texto, LoteRegistro::kTitulo, antes.pendente);
        r.liberavel = antes.liberavel;
        return r;
    }
    DbConnection::Lease lease(conn);
    // a conflict runs the export again, whole; a lost answer to COMMIT is read again, never run again
    QStringList criadas;
    return TransactionGuard::retrying(conn, [&] { return umaVez(conn, pedido, criadas); });
}

} // namespace LoteAntigoExportacao
