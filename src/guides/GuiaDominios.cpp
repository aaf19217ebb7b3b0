#include "GuiaDominios.h"

#include "TissDominios.h"
#include "TissVersion.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "myProcs.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <initializer_list>

namespace GuiaDominios {

namespace {

// How a value reaches the file.
enum class Forma {
    Texto,   // trimmed
    UF,      // a state's letters become its TISS code
    Inteiro, // a whole number as digits
    SemZero, // trimmed; "0" is not written
};

// A coded element of a guide kind: the column it comes from, its path inside the guide's schema
// type, the caption the editor shows, its words.
struct Campo
{
    const char *coluna;
    const char *caminho;
    const char *legenda;
    const char *nome; // with its article, as the export names the element
    Forma forma = Forma::Texto;
    // A value the writer takes from the doctor registry: the column of the row holding that
    // doctor's name (the failure names the registry to correct); null: the guide's own column.
    const char *cadastro = nullptr;
};

using Tabela = QList<Campo>;

// The guide's elements, as the lot writers fill them.
const Tabela &cabecalhoConsulta()
{
    static const Tabela t{
        {"AtendimentoRN", "dadosBeneficiario/atendimentoRN",
         "Atendimento a Recém Nato:", "o atendimento a recém-nascido"},
        {"ConselhoProfExecutante", "profissionalExecutante/conselhoProfissional",
         "Conselho Profissional:", "o conselho profissional do profissional executante"},
        {"UFProfExecutante", "profissionalExecutante/UF", "UF:", "a UF do conselho do profissional executante",
         Forma::UF},
        {"CBOProfExecutante", "profissionalExecutante/CBOS", "CBO:", "o CBO do profissional executante"},
        {"IndicacaoAcidente", "indicacaoAcidente",
         "Indicação de acidente (acidente ou doença relacionada):", "a indicação de acidente"},
        {"CoberturaEspecial", "dadosAtendimento/coberturaEspecial",
         "Indicador de cobertura especial:", "a cobertura especial"},
        {"RegimeAtendimento", "dadosAtendimento/regimeAtendimento",
         "Regime de atendimento:", "o regime de atendimento"},
        {"SaudeOcupacional", "dadosAtendimento/saudeOcupacional", "Saúde Ocupacional:", "a saúde ocupacional"},
        {"TipoConsulta", "dadosAtendimento/tipoConsulta", "Tipo de Consulta:", "o tipo de consulta"},
    };
    return t;
}

const Tabela &cabecalhoSADT()
{
    static const Tabela t{
        {"AtendimentoRN", "dadosBeneficiario/atendimentoRN",
         "Atendimento a Recém Nato:", "o atendimento a recém-nascido"},
        {"ConselhoProfSol", "dadosSolicitante/profissionalSolicitante/conselhoProfissional",
         "Conselho Profissional:", "o conselho profissional do profissional solicitante"},
        {"UFProfSol", "dadosSolicitante/profissionalSolicitante/UF",
         "UF:", "a UF do conselho do profissional solicitante", Forma::UF},
        {"CBOSol", "dadosSolicitante/profissionalSolicitante/CBOS", "CBO:", "o CBO do profissional solicitante"},
        {"CaraterAtendimento", "dadosSolicitacao/caraterAtendimento",
         "Caráter do atendimento:", "o caráter do atendimento"},
        {"CoberturaEspecial", "dadosSolicitacao/indCobEspecial",
         "Indicador de Cobertura Especial:", "a cobertura especial"},
        {"TipoAtendimento", "dadosAtendimento/tipoAtendimento", "Tipo de Atendimento:", "o tipo de atendimento"},
        {"IndicacaoAcidente", "dadosAtendimento/indicacaoAcidente",
         "Indicação de acidente (acidente ou doença relacionada):", "a indicação de acidente"},
        {"TipoConsulta", "dadosAtendimento/tipoConsulta", "Tipo de Consulta:", "o tipo de consulta"},
        {"MotivoEncerraAtend", "dadosAtendimento/motivoEncerramento",
         "Motivo do encerramento do Atendimento:", "o motivo de encerramento"},
        {"RegimeAtendimento", "dadosAtendimento/regimeAtendimento",
         "Regime de atendimento:", "o regime de atendimento"},
        {"SaudeOcupacional", "dadosAtendimento/saudeOcupacional", "Saúde Ocupacional:", "a saúde ocupacional"},
    };
    return t;
}

const Tabela &cabecalhoHonorario()
{
    static const Tabela t{
        {"AtendimentoRN", "beneficiario/atendimentoRN", "Atendimento a Recém Nato:", "o atendimento a recém-nascido"},
    };
    return t;
}

// A line's elements (legenda: the field's words in the grid).
const Tabela &linhaConsulta()
{
    static const Tabela t{
        {"Tabela", "dadosAtendimento/procedimento/codigoTabela", "Tabela:", "o código da tabela"},
    };
    return t;
}

const Tabela &linhaSADT()
{
    static const Tabela t{
        {"Tabela", "procedimentosExecutados/procedimentoExecutado/procedimento/codigoTabela", "Tabela",
         "o código da tabela"},
    };
    return t;
}

// The team of an SP/SADT line, written only when the line names its professional.
const Tabela &equipeSADT()
{
    static const Tabela t{
        {"GrauPart", "procedimentosExecutados/procedimentoExecutado/equipeSadt/grauPart", "Grau de participação",
         "o grau de participação"},
        {"ConselhoProfissional", "procedimentosExecutados/procedimentoExecutado/equipeSadt/conselho", "Conselho",
         "o conselho profissional"},
        {"UFProfissional", "procedimentosExecutados/procedimentoExecutado/equipeSadt/UF", "UF", "a UF do conselho",
         Forma::UF},
        {"CodigoCBO", "procedimentosExecutados/procedimentoExecutado/equipeSadt/CBOS", "CBO", "o CBO"},
    };
    return t;
}

const Tabela &linhaHonorario()
{
    static const Tabela t{
        {"Tabela", "procedimentosRealizados/procedimentoRealizado/procedimento/codigoTabela", "Tabela",
         "o código da tabela"},
        {"Via", "procedimentosRealizados/procedimentoRealizado/viaAcesso", "Via de acesso", "a via de acesso"},
        {"Tecnica", "procedimentosRealizados/procedimentoRealizado/tecnicaUtilizada", "Técnica", "a técnica utilizada"},
    };
    return t;
}

// The professional of a fee line.
const Tabela &profissionalHonorario()
{
    static const Tabela t{
        {"GrauPart", "procedimentosRealizados/procedimentoRealizado/profissionais/grauParticipacao",
         "Grau de participação", "o grau de participação"},
        {"ConselhoProfissional", "procedimentosRealizados/procedimentoRealizado/profissionais/conselhoProfissional",
         "Conselho", "o conselho profissional"},
        {"UFProfissional", "procedimentosRealizados/procedimentoRealizado/profissionais/UF", "UF", "a UF do conselho",
         Forma::UF},
        {"CodigoCBO", "procedimentosRealizados/procedimentoRealizado/profissionais/CBO", "CBO", "o CBO"},
    };
    return t;
}

const Tabela &despesaSADT()
{
    static const Tabela t{
        {"Out_dm_outrasDespesas", "outrasDespesas/despesa/codigoDespesa", "Código da despesa", "o código da despesa"},
        {"term_Codigo", "outrasDespesas/despesa/servicosExecutados/codigoTabela", "Tabela", "o código da tabela"},
        {"Out_unidadeMedida", "outrasDespesas/despesa/servicosExecutados/unidadeMedida", "Unidade de medida",
         "a unidade de medida"},
    };
    return t;
}

// The older guides' columns, as the older lot writer fills the same elements; legenda: the
// editor's box (its objectName), campo below: the caption beside it.
const Tabela &cabecalhoAntigaConsulta()
{
    static const Tabela t{
        {"Con_AtendRN", "dadosBeneficiario/atendimentoRN", "rgRecemNat", "o atendimento a recém-nascido"},
        {"Med_CRMTabTISS", "profissionalExecutante/conselhoProfissional", "lbMedConselho",
         "o conselho profissional do profissional executante", Forma::Texto, "Med_Nome"},
        {"Med_CRMUF", "profissionalExecutante/UF", "lbMedCRMUF", "a UF do conselho do profissional executante",
         Forma::UF, "Med_Nome"},
        {"Cbo_Codigo", "profissionalExecutante/CBOS", "lbCbo", "o CBO do profissional executante"},
        {"Con_IndicaAcidente", "indicacaoAcidente", "rgConIndicaAcidente", "a indicação de acidente"},
        {"Con_TipoConsulta", "dadosAtendimento/tipoConsulta", "rgConTipoConsulta", "o tipo de consulta"},
        {"Pro_TabelaTISS", "dadosAtendimento/procedimento/codigoTabela", "editConProTabela", "o código da tabela"},
    };
    return t;
}

const Tabela &cabecalhoAntigaSADT()
{
    static const Tabela t{
        {"Con_AtendRN", "dadosBeneficiario/atendimentoRN", "rgSADTRecemNato", "o atendimento a recém-nascido"},
        {"CRMTabTISSSOL", "dadosSolicitante/profissionalSolicitante/conselhoProfissional", "lbSolConselho",
         "o conselho profissional do profissional solicitante", Forma::Texto, "MEDNOMESOL"},
        {"CRMUFSOL", "dadosSolicitante/profissionalSolicitante/UF", "lbSolUF",
         "a UF do conselho do profissional solicitante", Forma::UF, "MEDNOMESOL"},
        {"Cbo_CodigoSolicitante", "dadosSolicitante/profissionalSolicitante/CBOS", "lbCboSolicitante",
         "o CBO do profissional solicitante"},
        {"Con_TipoAtendimento", "dadosAtendimento/tipoAtendimento", "lkpTipoAtendimento", "o tipo de atendimento"},
        {"Con_IndicaAcidente", "dadosAtendimento/indicacaoAcidente", "rgIndicAcidente", "a indicação de acidente"},
        {"Con_TipoConsulta", "dadosAtendimento/tipoConsulta", "rgTipoConsulta", "o tipo de consulta", Forma::SemZero},
        {"Con_MotivoEncerramento", "dadosAtendimento/motivoEncerramento", "lkpSADTMotEncerra",
         "o motivo de encerramento"},
    };
    return t;
}

const Tabela &linhaAntigaSADT()
{
    static const Tabela t{
        {"Pro_TabelaTISS", "procedimentosExecutados/procedimentoExecutado/procedimento/codigoTabela", "Tabela",
         "o código da tabela"},
        {"Pro_Via", "procedimentosExecutados/procedimentoExecutado/viaAcesso", "Via de acesso", "a via de acesso",
         Forma::Inteiro},
        {"Pro_Tec", "procedimentosExecutados/procedimentoExecutado/tecnicaUtilizada", "Técnica", "a técnica utilizada",
         Forma::Inteiro},
    };
    return t;
}

const Tabela &equipeAntigaSADT()
{
    static const Tabela t{
        {"Grau_ID", "procedimentosExecutados/procedimentoExecutado/equipeSadt/grauPart", "Grau de participação",
         "o grau de participação"},
        {"Med_CRMTabTISS", "procedimentosExecutados/procedimentoExecutado/equipeSadt/conselho", "Conselho",
         "o conselho profissional"},
        {"Med_CRMUF", "procedimentosExecutados/procedimentoExecutado/equipeSadt/UF", "UF", "a UF do conselho",
         Forma::UF},
        {"Cbo_Codigo", "procedimentosExecutados/procedimentoExecutado/equipeSadt/CBOS", "CBO", "o CBO"},
    };
    return t;
}

// the older guides' expenses carry the same columns into the same elements
const Tabela &despesaAntigaSADT() { return despesaSADT(); }

const Tabela &cabecalhoAntigaHonorario()
{
    static const Tabela t{
        {"Hon_RecemNato", "beneficiario/atendimentoRN", "rgRecemNato", "o atendimento a recém-nascido"},
    };
    return t;
}

const Tabela &linhaAntigaHonorario()
{
    static const Tabela t{
        {"Pro_TabelaTISS", "procedimentosRealizados/procedimentoRealizado/procedimento/codigoTabela", "Tabela",
         "o código da tabela"},
        {"Pro_Via", "procedimentosRealizados/procedimentoRealizado/viaAcesso", "Via de acesso", "a via de acesso",
         Forma::Inteiro},
        {"Pro_Tec", "procedimentosRealizados/procedimentoRealizado/tecnicaUtilizada", "Técnica", "a técnica utilizada",
         Forma::Inteiro},
    };
    return t;
}

const Tabela &profissionalAntigaHonorario()
{
    static const Tabela t{
        {"Grau_ID", "procedimentosRealizados/procedimentoRealizado/profissionais/grauParticipacao",
         "Grau de participação", "o grau de participação"},
        {"Med_CRMTabTISS", "procedimentosRealizados/procedimentoRealizado/profissionais/conselhoProfissional",
         "Conselho", "o conselho profissional"},
        {"Med_CRMUF", "procedimentosRealizados/procedimentoRealizado/profissionais/UF", "UF", "a UF do conselho",
         Forma::UF},
        {"Cbo_Codigo", "procedimentosRealizados/procedimentoRealizado/profissionais/CBO", "CBO", "o CBO"},
    };
    return t;
}

// The caption an older editor shows beside its box.
QString legendaAntiga(const QString &caixa)
{
    static const QList<std::pair<const char *, const char *>> l{
        {"rgRecemNat", "6-Atend. do Recem Nato"},
        {"rgConIndicaAcidente", "17-Indicação de Acidente"},
        {"rgConTipoConsulta", "19-Tipo de Consulta"},
        {"rgRecemNato", "Atendimento a Recém-Nato"},
        {"rgSADTRecemNato", "12-Atendimento do Recem Nato"},
        {"lkpTipoAtendimento", "32-Tipo de Atendime.:"},
        {"rgIndicAcidente", "33-Indicação de Acidente:"},
        {"rgTipoConsulta", "34-Tipo de Consulta"},
        {"lkpSADTMotEncerra", "35-Motivo do encerramento do atendimento:"},
        {"lbMedConselho", "13-Conselho"},
        {"lbMedCRMUF", "15-UF"},
        {"lbCbo", "16-CBO"},
        {"editConProTabela", "20-Tabela:"},
        {"lbSolConselho", "16-Conselho"},
        {"lbSolUF", "18-UF"},
        {"lbCboSolicitante", "19-Código CBO:"},
    };
    for (const auto &[c, t] : l)
        if (caixa == QLatin1String(c))
            return QString::fromUtf8(t);
    return caixa;
}

QString tipoComplexo(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("ctm_consultaGuia");
    if (tipoGuia == QLatin1String("S") || tipoGuia == QLatin1String("E"))
        return QStringLiteral("ctm_sp-sadtGuia");
    if (tipoGuia == QLatin1String("H"))
        return QStringLiteral("ctm_honorarioIndividualGuia");
    return {};
}

QString texto(const QVariantMap &m, const char *coluna)
{
    const QVariant v = m.value(QLatin1String(coluna));
    return v.isNull() ? QString() : myProcs::Alltrim(v.toString());
}

// Where a failure of a line or an expense is shown.
struct Onde
{
    QString legenda; // the item painted
    QString prefixo; // "Item 2 - "
    QString sufixo;  // " do item 2"
};

class Conferencia
{
public:
    Conferencia(int versao, QString complexo) : m_versao(versao), m_complexo(std::move(complexo)) {}

    void confere(const Tabela &t, const QVariantMap &m, const Onde &onde = {})
    {
        for (const Campo &c : t) {
            const QString bruto = texto(m, c.coluna);
            if (bruto.isEmpty())
                continue; // a missing value is the rules' and the writer's to name
            const QString tipo = TissDominios::tipoDoElemento(m_versao, m_complexo, QLatin1String(c.caminho));
            if (tipo.isEmpty())
                continue; // the version's files do not carry the element
            if (c.forma == Forma::SemZero && bruto == QLatin1String("0"))
                continue;
            QString valor = bruto;
            if (c.forma == Forma::UF) {
                valor = myProcs::Alltrim(myProcs::UFNumerica(bruto));
            } else if (c.forma == Forma::Inteiro) {
                bool ok = false;
                const qint64 n = m.value(QLatin1String(c.coluna)).toLongLong(&ok);
                valor = ok ? QString::number(n) : QString();
            }
            if (!valor.isEmpty() && TissDominios::aceita(m_versao, tipo, valor))
                continue;
            Falha f;
            f.legenda = onde.legenda.isEmpty() ? QString::fromUtf8(c.legenda) : onde.legenda;
            f.campo = onde.prefixo + QString::fromUtf8(c.legenda);
            if (!onde.prefixo.isEmpty())
                f.campo += QLatin1Char(':');
            f.nome = QString::fromUtf8(c.nome) + onde.sufixo;
            f.valor = bruto;
            if (c.cadastro) {
                const QString medico = texto(m, c.cadastro);
                f.cadastro = medico.isEmpty() ? QStringLiteral("o cadastro do médico")
                                              : QStringLiteral("o cadastro do médico ") + medico;
            }
            f.versao = m_versao;
            m_falhas << f;
        }
    }

    QList<Falha> falhas() const { return m_falhas; }

private:
    int m_versao;
    QString m_complexo;
    QList<Falha> m_falhas;
};

QString sequencia(const QVariantMap &m, const char *coluna, int posicao)
{
    const QString s = texto(m, coluna);
    return s.isEmpty() ? QString::number(posicao) : s;
}

// The grid keys of the editors' line grids (SADTRegras::kGradeExecutados, GuiaHonorario::kGradeLinhas).
const QString kGrade = QStringLiteral("GrProcedimentos");

// Every row, by column name. The names are read once; each row's columns go in in the order of
// their names, each after the last, so a row is built without searching it (a column named twice
// keeps the later value).
QList<QVariantMap> linhas(QSqlQuery &&q)
{
    QList<QVariantMap> l;
    QList<std::pair<QString, int>> colunas; // name, place in the statement; by name
    while (q.next()) {
        if (colunas.isEmpty()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                colunas.append({r.fieldName(i), i});
            std::stable_sort(colunas.begin(), colunas.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
        }
        QVariantMap m;
        for (const auto &[nome, i] : colunas)
            m.insert(m.cend(), nome, q.value(i));
        l << std::move(m);
    }
    return l;
}

} // namespace

namespace {

// The columns of the tables, each once, after the given ones, as a select list of alias `a`.
QString listaDeColunas(const char *a, QStringList colunas, std::initializer_list<const Tabela *> tabelas)
{
    for (const Tabela *t : tabelas)
        for (const Campo &c : *t)
            if (const QString nome = QString::fromLatin1(c.coluna); !colunas.contains(nome))
                colunas << nome;
    const QString prefixo = QString::fromLatin1(a) + QLatin1Char('.');
    for (QString &c : colunas)
        c.prepend(prefixo);
    return colunas.join(QStringLiteral(", "));
}

// What the check of a 4.00 guide reads and nothing more: the guide's kind, version, number and
// patient with its coded header columns; the lines' keys, quantity, sequence and professional
// with their coded columns; the expenses' order with their coded columns. The editor reads
// whole rows (`le`); the lots check many guides at once and read these only.
struct SelecaoConferencia
{
    QString guia, linhas, despesas;
};

const SelecaoConferencia &selecaoConferencia()
{
    static const SelecaoConferencia s{
        listaDeColunas("G",
                       {QStringLiteral("GuID"), QStringLiteral("GuTipoGuia"), QStringLiteral("VersaoTISS"),
                        QStringLiteral("NumGuiaPrestador"), QStringLiteral("NomePaciente")},
                       {&cabecalhoConsulta(), &cabecalhoSADT(), &cabecalhoHonorario()}),
        listaDeColunas("L",
                       {QStringLiteral("GuiID"), QStringLiteral("GuiProcedID"), QStringLiteral("Qtde"),
                        QStringLiteral("SeqRef"), QStringLiteral("CodigoOpCPF"), QStringLiteral("NomeProfissional")},
                       {&linhaConsulta(), &linhaSADT(), &equipeSADT(), &linhaHonorario(), &profissionalHonorario()}),
        listaDeColunas("D", {QStringLiteral("GuID"), QStringLiteral("Out_sequencialItem")}, {&despesaSADT()}),
    };
    return s;
}

// The lines their file lists (executed ones; a consultation its first line whatever its
// quantity) of the guides comLinhas and the other expenses of the guides comDespesas, all of them
// guides of the clinic read into `dados` (their rows, by key): a read for each list not empty.
void leItens(DbConnection &conn, qint64 cliId, QHash<qint64, Dados> &dados, const SelecaoConferencia &sel,
             const QVariantList &comLinhas, const QVariantList &comDespesas)
{
    const auto chave = [](const QVariantMap &m, const char *coluna) {
        return m.value(QString::fromLatin1(coluna)).toLongLong();
    };
    if (!comLinhas.isEmpty()) {
        QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT ") + sel.linhas
                                                      + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                                                                       "JOIN vestrel35_guias.guia_tuss_novopadrao G "
                                                                       "ON G.GuID = L.GuiID WHERE G.Cli_ID = :cli "
                                                                       "AND G.GuID IN (:gus) "
                                                                       "ORDER BY L.GuiID, L.GuiProcedID"))
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("gus"), comLinhas)
                          .abre();
        for (QVariantMap &l : linhas(std::move(q))) {
            const auto d = dados.find(chave(l, "GuiID"));
            if (d == dados.end())
                continue;
            const bool consulta = d->guia.value(QStringLiteral("GuTipoGuia")).toString() == QLatin1String("C");
            if (consulta ? d->linhas.isEmpty() : l.value(QStringLiteral("Qtde")).toDouble() > 0)
                d->linhas << std::move(l);
        }
    }
    if (!comDespesas.isEmpty()) {
        QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT ") + sel.despesas
                                                      + QStringLiteral(" FROM vestrel35_guias.consulta_outrasdespesas D "
                                                                       "WHERE D.Cli_ID = :cli AND D.GuID IN (:gus) "
                                                                       "ORDER BY D.GuID, D.Out_sequencialItem, D.Out_ID"))
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("gus"), comDespesas)
                          .abre();
        for (QVariantMap &o : linhas(std::move(q))) {
            const auto d = dados.find(chave(o, "GuID"));
            if (d != dados.end())
                d->despesas << std::move(o);
        }
    }
}

// The clinic's guides of the list with their lines and other expenses, whole rows, by key:
// three reads in all.
QHash<qint64, Dados> leVarias(DbConnection &conn, qint64 cliId, const QList<qint64> &guias)
{
    QHash<qint64, Dados> dados;
    if (guias.isEmpty())
        return dados;
    const SelecaoConferencia sel{QStringLiteral("G.*"), QStringLiteral("L.*"), QStringLiteral("D.*")};
    DbConnection::Lease lease(conn);
    QVariantList ids;
    for (const qint64 guId : guias)
        ids << guId;
    for (QVariantMap &g :
         linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT ") + sel.guia
                                            + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                                                             "WHERE G.Cli_ID = :cli AND G.GuID IN (:gus)"))
                    .param(QStringLiteral("cli"), cliId)
                    .param(QStringLiteral("gus"), ids)
                    .abre())) {
        const qint64 guId = g.value(QStringLiteral("GuID")).toLongLong();
        dados[guId].guia = std::move(g);
    }
    leItens(conn, cliId, dados, sel, ids, ids);
    return dados;
}

} // namespace

std::optional<Dados> le(DbConnection &conn, qint64 cliId, qint64 guId)
{
    QHash<qint64, Dados> dados = leVarias(conn, cliId, {guId});
    const auto d = dados.find(guId);
    if (d == dados.end())
        return std::nullopt;
    return std::move(d.value());
}

QString semAcesso(int versao)
{
    if (TissDominios::textoVersao(versao).isEmpty())
        return {};
    return TissDominios::erro(versao);
}

QList<Falha> confere(const Dados &dados, int versao)
{
    if (versao == 0)
        versao = dados.guia.value(QStringLiteral("VersaoTISS")).toInt();
    if (TissDominios::textoVersao(versao).isEmpty() || !TissDominios::disponivel(versao))
        return {};
    const QString tipoGuia = dados.guia.value(QStringLiteral("GuTipoGuia")).toString();
    Conferencia c(versao, tipoComplexo(tipoGuia));
    if (tipoGuia == QLatin1String("C")) {
        c.confere(cabecalhoConsulta(), dados.guia);
        // the file takes the consultation's first line
        const auto primeira = std::min_element(dados.linhas.cbegin(), dados.linhas.cend(),
                                               [](const QVariantMap &a, const QVariantMap &b) {
                                                   return a.value(QStringLiteral("GuiProcedID")).toLongLong()
                                                          < b.value(QStringLiteral("GuiProcedID")).toLongLong();
                                               });
        if (primeira != dados.linhas.cend())
            c.confere(linhaConsulta(), *primeira);
    } else if (tipoGuia == QLatin1String("S")) {
        c.confere(cabecalhoSADT(), dados.guia);
        int posicao = 0;
        for (const QVariantMap &l : dados.linhas) {
            const QString seq = sequencia(l, "SeqRef", ++posicao);
            const QString prefixo = QStringLiteral("Item %1 - ").arg(seq);
            c.confere(linhaSADT(), l, {kGrade, prefixo, QStringLiteral(" do procedimento %1").arg(posicao)});
            if (!texto(l, "CodigoOpCPF").isEmpty() || !texto(l, "NomeProfissional").isEmpty())
                c.confere(
                    equipeSADT(), l,
                    {kGrade, prefixo, QStringLiteral(" do profissional da equipe do procedimento %1").arg(posicao)});
        }
        posicao = 0;
        for (const QVariantMap &d : dados.despesas) {
            const QString seq = sequencia(d, "Out_sequencialItem", ++posicao);
            c.confere(
                despesaSADT(), d,
                {kGrade, QStringLiteral("Despesa %1 - ").arg(seq), QStringLiteral(" da despesa %1").arg(posicao)});
        }
    } else if (tipoGuia == QLatin1String("H")) {
        c.confere(cabecalhoHonorario(), dados.guia);
        int posicao = 0;
        for (const QVariantMap &l : dados.linhas) {
            const QString prefixo = QStringLiteral("Item %1 - ").arg(sequencia(l, "SeqRef", ++posicao));
            c.confere(linhaHonorario(), l, {kGrade, prefixo, QStringLiteral(" do procedimento %1").arg(posicao)});
            c.confere(profissionalHonorario(), l,
                      {kGrade, prefixo, QStringLiteral(" do profissional do procedimento %1").arg(posicao)});
        }
    }
    return c.falhas();
}

namespace {
QString frase(const QString &nome, const QString &valor, const QString &versaoTexto)
{
    return QStringLiteral("%1 \"%2\" não é aceito na versão %3 do TISS.").arg(nome, valor, versaoTexto);
}
} // namespace

namespace {
// " Corrija o cadastro do médico Dr. X." after a value taken from a registry
QString correcao(const Falha &f)
{
    return f.cadastro.isEmpty() ? QString() : QStringLiteral(" Corrija ") + f.cadastro + QLatin1Char('.');
}
} // namespace

QString mensagemEditor(const Falha &f)
{
    QString campo = f.campo;
    if (!campo.endsWith(QLatin1Char(':')))
        campo += QLatin1Char(':');
    return QStringLiteral("%1 o código \"%2\" não é aceito na versão %3 do TISS.")
               .arg(campo, f.valor, TissDominios::textoVersao(f.versao))
           + correcao(f);
}

QString mensagemLote(const QString &numero, const QString &paciente, const Falha &f)
{
    return QStringLiteral("Guia %1 - %2: ").arg(numero, paciente)
           + frase(f.nome, f.valor, TissDominios::textoVersao(f.versao)) + correcao(f);
}

QString mensagensLote(const QString &numero, const QString &paciente, const QList<Falha> &falhas)
{
    QStringList l;
    for (const Falha &f : falhas)
        l << mensagemLote(numero, paciente, f);
    return l.join(QLatin1Char('\n'));
}

namespace {

QString recusaDe(const Dados &d, qint64 guId, int versao)
{
    if (versao == 0)
        versao = d.guia.value(QStringLiteral("VersaoTISS")).toInt();
    if (const QString sem = semAcesso(versao); !sem.isEmpty())
        return sem;
    QString numero = texto(d.guia, "NumGuiaPrestador");
    if (numero.isEmpty())
        numero = QString::number(guId);
    return mensagensLote(numero, texto(d.guia, "NomePaciente"), confere(d, versao));
}

} // namespace

QString recusaNoLote(DbConnection &conn, qint64 cliId, qint64 guId, int versao)
{
    const std::optional<Dados> d = le(conn, cliId, guId);
    return d ? recusaDe(*d, guId, versao) : QString();
}

namespace {

QHash<qint64, QString> recusasDe(const QHash<qint64, Dados> &dados, int versao)
{
    QHash<qint64, QString> recusas;
    for (auto d = dados.cbegin(); d != dados.cend(); ++d)
        if (const QString r = recusaDe(d.value(), d.key(), versao); !r.isEmpty())
            recusas.insert(d.key(), r);
    return recusas;
}

} // namespace

QHash<qint64, QString> recusasNoLote(DbConnection &conn, qint64 cliId, const QList<qint64> &guias, int versao)
{
    if (guias.isEmpty())
        return {};
    DbConnection::Lease lease(conn);
    QVariantList ids;
    for (const qint64 guId : guias)
        ids << guId;
    QHash<qint64, QVariantMap> lidas;
    for (QVariantMap &g :
         linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT ") + colunasDaConferencia()
                                                + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                                                                 "WHERE G.Cli_ID = :cli AND G.GuID IN (:gus)"))
                    .param(QStringLiteral("cli"), cliId)
                    .param(QStringLiteral("gus"), ids)
                    .abre())) {
        const qint64 guId = g.value(QStringLiteral("GuID")).toLongLong();
        lidas.insert(guId, std::move(g));
    }
    return recusasNoLote(conn, cliId, lidas, versao);
}

QString colunasDaConferencia()
{
    return selecaoConferencia().guia
           + QStringLiteral(", EXISTS (SELECT 1 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                            "WHERE L.GuiID = G.GuID) AS ComLinhas, EXISTS (SELECT 1 FROM "
                            "vestrel35_guias.consulta_outrasdespesas D WHERE D.GuID = G.GuID AND D.Cli_ID = G.Cli_ID) "
                            "AS ComDespesas");
}

QHash<qint64, QString> recusasNoLote(DbConnection &conn, qint64 cliId, const QHash<qint64, QVariantMap> &guias,
                                     int versao)
{
    QHash<qint64, Dados> dados;
    QVariantList comLinhas, comDespesas;
    for (auto g = guias.cbegin(); g != guias.cend(); ++g) {
        Dados &d = dados[g.key()];
        d.guia = g.value();
        if (d.guia.take(QStringLiteral("ComLinhas")).toInt() != 0)
            comLinhas << g.key();
        if (d.guia.take(QStringLiteral("ComDespesas")).toInt() != 0)
            comDespesas << g.key();
    }
    DbConnection::Lease lease(conn);
    leItens(conn, cliId, dados, selecaoConferencia(), comLinhas, comDespesas);
    return recusasDe(dados, versao);
}

namespace {

// The doctor registry values the older writer joins into a guide of the kind: the registry row
// (alias) reached through the guide's column `chave`, and the select list naming each value as the
// writer and the checks read it.
struct CadastroAntigo
{
    const char *alias;
    const char *chave;
    const char *colunas;
};

std::optional<CadastroAntigo> cadastroAntigo(const QString &tipo)
{
    if (tipo == QLatin1String("C")) // the executing doctor of a consultation
        return CadastroAntigo{"M", "Med_ID", "M.Med_CPF, M.Med_Nome, M.Med_CRMTabTISS, M.Med_CRMNum, M.Med_CRMUF"};
    if (tipo == QLatin1String("E")) // the requesting doctor of an SP/SADT guide
        return CadastroAntigo{"S", "Med_IDSolicitante",
                              "S.Med_Nome AS MEDNOMESOL, S.Med_CRMTabTISS AS CRMTabTISSSOL, S.Med_CRMNum AS CRMNUMSOL, "
                              "S.Med_CRMUF AS CRMUFSOL"};
    return std::nullopt;
}

// The clinic's own data, joined into each guide row (as K).
const char kClinicaAntiga[] =
    "K.Cli_CNPJ_CPF AS Clinica_CNPJ_CPF, K.Cli_Nome AS Clinica_Nome, K.Cli_RegANS AS Clinica_RegANS";

// One older guide of the clinic (:cli) by its key (:cod), over the statements' aliases.
QString ondeUmaAntiga(bool honorario)
{
    return honorario ? QStringLiteral("H.Cli_ID = :cli AND H.Hon_Codigo = :cod")
                     : QStringLiteral("C.Cli_ID = :cli AND C.Con_Codigo = :cod");
}

} // namespace

QString guiasAntigasSql(const QString &tipo, const QString &onde)
{
    const QString clinica = QLatin1String(kClinicaAntiga);
    if (tipo == QLatin1String("H"))
        return QStringLiteral("SELECT H.*, P.Pac_Nome, O.Op_RegANS, ") + clinica
               + QStringLiteral(" FROM vestrel35_clientes.guia_honorario H "
                                "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
                                "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = H.Op_ID "
                                "LEFT JOIN vestrel35_administradores.cad_clientes K ON K.Cli_ID = H.Cli_ID WHERE ")
               + onde + QStringLiteral(" ORDER BY P.Pac_Nome, H.Hon_Codigo");
    const CadastroAntigo medico = *cadastroAntigo(tipo == QLatin1String("C") ? tipo : QStringLiteral("E"));
    // a consultation carries a few columns of its row; an SP/SADT guide most of them
    const QString guia = tipo == QLatin1String("C") ? QStringLiteral(
                             "C.Con_Codigo, C.Op_ID, C.Con_NumGuia, C.Con_NumAtribOp, C.Pac_Matricula, "
                             "C.Con_AtendRN, C.Pac_SUS, C.Cbo_Codigo, C.Con_IndicaAcidente, C.Con_Data, "
                             "C.Con_TipoConsulta, C.Pro_TabelaTISS, C.Pro_Codigo, C.Pro_Nome, C.Pro_Valor")
                                                    : QStringLiteral("C.*");
    return QStringLiteral("SELECT ") + guia + QStringLiteral(", P.Pac_Nome, O.Op_RegANS, O.Op_CodOP, ")
           + QLatin1String(medico.colunas) + QStringLiteral(", ") + clinica
           + QStringLiteral(" FROM vestrel35_clientes.consulta C "
                            "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                            "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
                            "LEFT JOIN vestrel35_clientes.cad_medicos %1 ON %1.Med_ID = C.%2 "
                            "LEFT JOIN vestrel35_administradores.cad_clientes K ON K.Cli_ID = C.Cli_ID WHERE ")
                 .arg(QLatin1String(medico.alias), QLatin1String(medico.chave))
           + onde + QStringLiteral(" ORDER BY P.Pac_Nome, C.Con_Codigo");
}

QString linhasAntigasSql(const QString &tipo, const QString &onde)
{
    if (tipo == QLatin1String("H"))
        return QStringLiteral("SELECT L.* FROM vestrel35_clientes.guia_honorario_procedimentos L "
                              "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = L.Hon_Codigo WHERE ")
               + onde + QStringLiteral(" ORDER BY L.Pro_Porte DESC, L.Pro_Nome, L.Hon_ProCodigo");
    if (tipo == QLatin1String("E"))
        return QStringLiteral("SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                              "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo WHERE ")
               + onde + QStringLiteral(" ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID");
    return {};
}

QString despesasAntigasSql(const QString &onde)
{
    return QStringLiteral("SELECT D.* FROM vestrel35_clientes.consulta_outrasdespesas D "
                          "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = D.Con_Codigo AND C.Cli_ID = D.Cli_ID "
                          "WHERE ")
           + onde + QStringLiteral(" ORDER BY D.Out_dm_outrasDespesas, D.Out_descricaoProcedimento, D.Out_ID");
}

void poeCadastrosAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, QVariantMap &guia)
{
    const std::optional<CadastroAntigo> c = cadastroAntigo(tipo);
    if (!c)
        return;
    const QString alias = QLatin1String(c->alias);
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT %1 FROM vestrel35_clientes.cad_medicos %2 "
                                                             "WHERE %2.Med_ID = :med AND %2.Cli_ID = :cli")
                                                  .arg(QLatin1String(c->colunas), alias))
                      .param(QStringLiteral("med"), guia.value(QLatin1String(c->chave)).toLongLong())
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    const QSqlRecord r = q.record();
    const bool achou = q.next();
    // a doctor that is not there leaves the values empty, as the writer's join does
    for (int i = 0; i < r.count(); ++i)
        guia.insert(r.fieldName(i), achou ? q.value(i) : QVariant());
}

int versaoAntiga(const QString &opVersaoTiss)
{
    const int v = TissVersionCode(opVersaoTiss);
    return v >= 1 && v <= 6 ? v : 0;
}

int versaoAntigaDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId)
{
    return versaoAntiga(
        SqlComando::seleciona(conn, QStringLiteral("SELECT Op_versaoTiss FROM vestrel35_clientes.cad_operadoras "
                                                   "WHERE Op_ID = :op AND Cli_ID = :cli"))
            .param(QStringLiteral("op"), opId)
            .param(QStringLiteral("cli"), cliId)
            .primeiroValor()
            .toString());
}

void leItensAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo, Dados &d)
{
    d.linhas.clear();
    d.despesas.clear();
    const bool honorario = tipo == QLatin1String("H");
    if (!honorario && tipo != QLatin1String("E"))
        return;
    const QString onde = ondeUmaAntiga(honorario);
    d.linhas = linhas(SqlComando::seleciona(conn, linhasAntigasSql(tipo, onde))
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("cod"), codigo)
                          .abre());
    if (!honorario)
        d.despesas = linhas(SqlComando::seleciona(conn, despesasAntigasSql(onde))
                                .param(QStringLiteral("cli"), cliId)
                                .param(QStringLiteral("cod"), codigo)
                                .abre());
}

std::optional<Dados> leAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo)
{
    DbConnection::Lease lease(conn);
    const bool honorario = tipo == QLatin1String("H");
    const QList<QVariantMap> guia = linhas(SqlComando::seleciona(conn, guiasAntigasSql(tipo, ondeUmaAntiga(honorario)))
                                               .param(QStringLiteral("cli"), cliId)
                                               .param(QStringLiteral("cod"), codigo)
                                               .abre());
    if (guia.isEmpty())
        return std::nullopt;
    Dados d;
    d.guia = guia.first();
    leItensAntiga(conn, cliId, tipo, codigo, d);
    return d;
}

QList<Falha> confereAntiga(const QString &tipo, const Dados &dados, int versao)
{
    if (TissDominios::textoVersao(versao).isEmpty() || !TissDominios::disponivel(versao))
        return {};
    Conferencia c(versao, tipoComplexo(tipo == QLatin1String("E") ? QStringLiteral("S") : tipo));
    if (tipo == QLatin1String("C")) {
        c.confere(cabecalhoAntigaConsulta(), dados.guia);
    } else if (tipo == QLatin1String("E")) {
        c.confere(cabecalhoAntigaSADT(), dados.guia);
        int posicao = 0;
        for (const QVariantMap &l : dados.linhas) {
            const QString seq = QString::number(++posicao);
            const QString prefixo = QStringLiteral("Item %1 - ").arg(seq);
            c.confere(linhaAntigaSADT(), l,
                      {QStringLiteral("Procedimentos"), prefixo, QStringLiteral(" do procedimento %1").arg(seq)});
            if (!myProcs::Alltrim(myProcs::RemoveAcentos(l.value(QStringLiteral("Med_Nome")).toString())).isEmpty())
                c.confere(equipeAntigaSADT(), l,
                          {QStringLiteral("Procedimentos"), prefixo,
                           QStringLiteral(" do profissional da equipe do procedimento %1").arg(seq)});
        }
        posicao = 0;
        for (const QVariantMap &d : dados.despesas) {
            const QString seq = QString::number(++posicao);
            c.confere(despesaAntigaSADT(), d,
                      {QStringLiteral("Despesas"), QStringLiteral("Despesa %1 - ").arg(seq),
                       QStringLiteral(" da despesa %1").arg(seq)});
        }
    } else if (tipo == QLatin1String("H")) {
        c.confere(cabecalhoAntigaHonorario(), dados.guia);
        int posicao = 0;
        for (const QVariantMap &l : dados.linhas) {
            const QString seq = QString::number(++posicao);
            const QString prefixo = QStringLiteral("Item %1 - ").arg(seq);
            c.confere(linhaAntigaHonorario(), l,
                      {QStringLiteral("Procedimentos"), prefixo, QStringLiteral(" do procedimento %1").arg(seq)});
            if (!texto(l, "Hon_CodOpCPF").isEmpty())
                c.confere(profissionalAntigaHonorario(), l,
                          {QStringLiteral("Procedimentos"), prefixo,
                           QStringLiteral(" do profissional do procedimento %1").arg(seq)});
        }
    }
    QList<Falha> falhas = c.falhas();
    for (Falha &f : falhas)
        if (!f.campo.startsWith(QLatin1String("Item ")) && !f.campo.startsWith(QLatin1String("Despesa ")))
            f.campo = legendaAntiga(f.legenda);
    return falhas;
}

QString recusaNoLoteAntigo(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo)
{
    const std::optional<Dados> d = leAntiga(conn, cliId, tipo, codigo);
    if (!d)
        return {};
    const bool honorario = tipo == QLatin1String("H");
    const int versao = versaoAntigaDaOperadora(conn, cliId, d->guia.value(QStringLiteral("Op_ID")).toLongLong());
    if (versao == 0)
        return {};
    if (const QString sem = semAcesso(versao); !sem.isEmpty())
        return sem;
    QString numero = texto(d->guia, honorario ? "Hon_NumGuia" : "Con_NumGuia");
    if (numero.isEmpty())
        numero = QString::number(codigo);
    return mensagensLote(numero, texto(d->guia, "Pac_Nome"), confereAntiga(tipo, *d, versao));
}

} // namespace GuiaDominios
