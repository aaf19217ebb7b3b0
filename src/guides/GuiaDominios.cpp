/*
 * Checks the coded values of a guide against the codes one TISS version accepts and words a
 * message for each refused one. Static tables pair a column with an element path; Conferencia runs
 * a row through a table, asks TissDominios for the element's codes and collects a Falha per
 * refused value. Guides are read into Dados, confere or confereAntiga picks the tables by guide
 * kind, and the message functions turn failures into text for an editor or a lot. An empty result
 * can also mean that the version was not checked, so semAcesso has to be asked first.
 */
#include "GuiaDominios.h"

#include "TissDominios.h"
#include "TissVersion.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "myProcs.h"
#include "LotesAntigosSql.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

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
    // Used as the exact key of the row, and for the newer guides also as the name in the select
    // list, so its case must match what the statement returns; a name that does not match reads as
    // a missing value and is skipped without a failure.
    const char *coluna;
    const char *caminho;
    const char *legenda;
    const char *nome; // with its article, as the export names the element
    // Forma decides what is compared with the accepted codes; the failure still shows the value as
    // it was stored, trimmed.
    Forma forma = Forma::Texto;
    // A value the writer takes from the doctor registry: the column of the row holding that
    // doctor's name (the failure names the registry to correct); null: the guide's own column.
    const char *cadastro = nullptr;
};

using Tabela = QList<Campo>;

// The guide's elements, as the lot writers fill them.
const Tabela &cabecalhoConsulta()
{
    // Built once and kept until the program ends. Conferencia remembers its lookups by the address
    // of each Campo, so a table must stay a static object and never be returned as a copy.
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
    // Several columns are shared with the consultation but live elsewhere in this schema type:
    // IndicacaoAcidente is under dadosAtendimento here and at the guide's top level there, and
    // CoberturaEspecial fills indCobEspecial. A path therefore cannot be copied from one kind to
    // another.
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
    // The other coded values of a fee guide are on its lines, in linhaHonorario and
    // profissionalHonorario.
    static const Tabela t{
        {"AtendimentoRN", "beneficiario/atendimentoRN", "Atendimento a Recém Nato:", "o atendimento a recém-nascido"},
    };
    return t;
}

// A line's elements (legenda: the field's words in the grid).
const Tabela &linhaConsulta()
{
    // The legend ends in a colon because this table is run without an Onde: the consultation's
    // line is reported like a field of the guide, with no "Item" prefix, and nothing else would
    // add the colon to the caption.
    static const Tabela t{
        {"Tabela", "dadosAtendimento/procedimento/codigoTabela", "Tabela:", "o código da tabela"},
    };
    return t;
}

const Tabela &linhaSADT()
{
    // The legend has no colon, since a line's failure gets one after its prefix: "Item 2 - " and
    // "Tabela" make "Item 2 - Tabela:".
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
    // Unlike linhaSADT, this table also checks the access route and the technique, here as trimmed
    // text; the older fee lines hold them as numbers and go through Forma::Inteiro.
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
    // The last element is named CBO under profissionais but CBOS under equipeSadt. A wrong path
    // would find no type, and the value would then be skipped instead of refused.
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
    // An expense keeps its table code in term_Codigo, not in Tabela, and its path goes through
    // servicosExecutados while the expense code sits directly under despesa.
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
    // The procedure's table code is part of this header table because an older consultation has no
    // separate line rows: leItensAntiga reads none for it. The two council values name Med_Nome as
    // their registry, so their failure tells the user which doctor's record to correct.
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
    // Con_TipoConsulta is the one element with Forma::SemZero: a stored "0" is passed over here,
    // while the same column of an older consultation has its "0" compared with the accepted codes.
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
    // Via and technique are reduced to plain digits before the comparison, so a stored "01" is
    // looked up as "1".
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
    // Filled from the doctor's columns of the line, yet with no registry named: a failure here
    // points to the item's position and adds no request to correct a doctor's record.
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
    // The box is rgRecemNato, one letter longer than the consultation's rgRecemNat; legendaAntiga
    // gives the two different captions, so the names must not be merged.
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
    // Same source columns as equipeAntigaSADT, but the elements are named differently:
    // grauParticipacao for grauPart, conselhoProfissional for conselho, CBO for CBOS.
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
    // A box without an entry is shown by its own name, so a new box in the older header tables
    // needs its caption added to the list above.
    return caixa;
}

QString tipoComplexo(const QString &tipoGuia)
{
    // The older guides mark SP/SADT with "E" and the newer ones with "S"; both share one schema
    // type. A kind outside these letters gives an empty name.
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
    // A column absent from the map gives an invalid value, which counts as null, so missing, null
    // and blank columns all come back as an empty text.
    const QVariant v = m.value(QLatin1String(coluna));
    return v.isNull() ? QString() : myProcs::Alltrim(v.toString());
}

// Where a failure of a line or an expense is shown.
struct Onde
{
    // Left empty for the guide's own fields, which are then painted by the legend of their Campo.
    QString legenda; // the item painted
    QString prefixo; // "Item 2 - "
    QString sufixo;  // " do item 2"
};

// Runs rows through tables for one version and one schema type, gathering failures in the order
// the tables are given. Version and type are fixed at construction because the remembered lookups
// hold for that pair alone; another version or kind needs another object.
class Conferencia
{
public:
    Conferencia(int versao, QString complexo) : m_versao(versao), m_complexo(std::move(complexo)) {}

    // The table's columns read through `ler` (a column's name -> its value).
    template <class Ler>
    void confere(const Tabela &t, const Ler &ler, const Onde &onde = {})
    {
        for (const Campo &c : t) {
            // The reader is asked for each column by name, so the same loop serves maps and the
            // rows of FilaAntiga; it has to return a null value, not fail, for a column it does
            // not have.
            const QVariant v = ler(c.coluna);
            const QString bruto = v.isNull() ? QString() : myProcs::Alltrim(v.toString());
            if (bruto.isEmpty())
                continue; // a missing value is the rules' and the writer's to name
            // The reference points into the hash and may be lost at the next insertion, so it is
            // used up within this turn of the loop, before resolve is called for another element.
            const Resolvido &r = resolve(c);
            if (r.tipo.isEmpty())
                continue; // the version's files do not carry the element
            if (c.forma == Forma::SemZero && bruto == QLatin1String("0"))
                continue;
            QString valor = bruto;
            if (c.forma == Forma::UF) {
                // Replaces the letters only for the comparison. Letters that give no code leave
                // valor empty and fail below, and the message still shows the letters the user
                // typed.
                valor = myProcs::Alltrim(myProcs::UFNumerica(bruto));
            } else if (c.forma == Forma::Inteiro) {
                bool ok = false;
                // Converted from the stored value, not from the trimmed text. "02" becomes "2";
                // "2a" does not convert, leaves valor empty and is refused.
                const qint64 n = v.toLongLong(&ok);
                valor = ok ? QString::number(n) : QString();
            }
            // An empty valor can only come from a failed conversion, since blank values were
            // skipped above, and it is refused even where the type lists no codes. Otherwise a
            // type without a list takes any value.
            if (!valor.isEmpty() && (!r.aceitos || r.aceitos->contains(valor)))
                continue;
            Falha f;
            // legenda says what the editor paints and campo what the message says. For a line they
            // differ: the grid's key GrProcedimentos is painted while the text reads "Item 2 -
            // Grau de participação:". For a field of the guide both start as the same legend.
            f.legenda = onde.legenda.isEmpty() ? QString::fromUtf8(c.legenda) : onde.legenda;
            f.campo = onde.prefixo + QString::fromUtf8(c.legenda);
            if (!onde.prefixo.isEmpty())
                f.campo += QLatin1Char(':');
            // The suffix places the element inside the guide for the lot's message: "o CBO" and "
            // do profissional da equipe do procedimento 2" make one phrase.
            f.nome = QString::fromUtf8(c.nome) + onde.sufixo;
            f.valor = bruto;
            if (c.cadastro) {
                // The doctor's name comes through the same reader, so the row must hold the
                // registry's name column beside the coded one. Without a name the text falls back
                // to "o cadastro do médico", still enough to say the fault is in the registry.
                const QVariant m = ler(c.cadastro);
                const QString medico = m.isNull() ? QString() : myProcs::Alltrim(m.toString());
                f.cadastro = medico.isEmpty() ? QStringLiteral("o cadastro do médico")
                                              : QStringLiteral("o cadastro do médico ") + medico;
            }
            f.versao = m_versao;
            m_falhas << f;
        }
    }

    // Not a template, so a QVariantMap argument chooses this overload over the one above, which
    // would try to call the map as a function.
    void confere(const Tabela &t, const QVariantMap &m, const Onde &onde = {})
    {
        confere(
            t, [&m](const char *coluna) { return m.value(QLatin1String(coluna)); }, onde);
    }

    // A copy that leaves the failures in place. Use tomaFalhas when the object goes on to another
    // guide, or that guide would inherit them.
    QList<Falha> falhas() const { return m_falhas; }
    // The failures found so far, leaving none (the next guide's start clean).
    QList<Falha> tomaFalhas() { return std::exchange(m_falhas, {}); }

private:
    // An element's type in the version's schemas (empty: not carried) and the codes it takes
    // (none: any), looked up once per element.
    struct Resolvido
    {
        QString tipo;
        std::optional<QSet<QString>> aceitos;
    };

    // Looks an element up at its first use and remembers the answer, an empty type included, so an
    // element the version lacks is not searched again for each line.
    const Resolvido &resolve(const Campo &c)
    {
        // Keyed by the address of the Campo. Version and schema type need not be in the key, as
        // they never change within one object.
        const auto achado = m_resolvidos.constFind(&c);
        if (achado != m_resolvidos.cend())
            return *achado;
        Resolvido r;
        r.tipo = TissDominios::tipoDoElemento(m_versao, m_complexo, QLatin1String(c.caminho));
        if (!r.tipo.isEmpty()) {
            // TissDominios::aceita: a type without a list of values restricts nothing
            const QStringList valores = TissDominios::valores(m_versao, r.tipo);
            // Left unset for an empty list: an empty set would refuse every code, while no set
            // lets any code pass.
            if (!valores.isEmpty())
                r.aceitos = QSet<QString>(valores.cbegin(), valores.cend());
        }
        return *m_resolvidos.insert(&c, std::move(r));
    }

    int m_versao;
    QString m_complexo;
    QList<Falha> m_falhas;
    QHash<const Campo *, Resolvido> m_resolvidos;
};

QString sequencia(const QVariantMap &m, const char *coluna, int posicao)
{
    // The row's own sequence goes into the text the user reads; a row without one is named by its
    // place, counted from 1.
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
    // Filled at the first row and reused for the others, so a statement without rows returns an
    // empty list and never asks for its record.
    QList<QVariantMap> l;
    QList<std::pair<QString, int>> colunas; // name, place in the statement; by name
    while (q.next()) {
        if (colunas.isEmpty()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                colunas.append({r.fieldName(i), i});
            // The sort must be stable: two columns of the same name stay in statement order, so
            // the one further right in the select is inserted last and its value stays.
            std::stable_sort(colunas.begin(), colunas.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
        }
        QVariantMap m;
        // The end is the right hint because the names arrive in the same ascending order the map
        // keeps. The cells are still read by their place in the statement, not by their place in
        // the sorted list.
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
    // For alias D with GuID and Out_sequencialItem given and the table despesaSADT, the result is
    // "D.GuID, D.Out_sequencialItem, D.Out_dm_outrasDespesas, D.term_Codigo, D.Out_unidadeMedida".
    // The test for repeats matters because the header tables share columns such as AtendimentoRN.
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
    // Each list joins the tables of the three guide kinds, since one statement reads guides of
    // mixed kinds. A column added to one of these tables enters the select by itself, but a column
    // the check reads outside the tables, such as CodigoOpCPF for the team, has to be named here.
    // The same goes for a Campo::cadastro column, which listaDeColunas does not gather.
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
        // The lines are held to the clinic through their guide, hence the join. The order is
        // needed too: it puts the lowest GuiProcedID of each guide first, which the choice of a
        // consultation's single line relies on.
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
            // A row whose guide is not in dados is dropped, so the lists of keys may name guides
            // the clinic does not have.
            const auto d = dados.find(chave(l, "GuiID"));
            if (d == dados.end())
                continue;
            const bool consulta = d->guia.value(QStringLiteral("GuTipoGuia")).toString() == QLatin1String("C");
            // The guide's kind decides, so its row must already be in dados. A consultation keeps
            // its first row even with quantity 0. Other kinds keep rows with a quantity above 0, a
            // null one counting as 0: quantities 0, 2 and 1 leave two lines, later numbered 1 and
            // 2.
            if (consulta ? d->linhas.isEmpty() : l.value(QStringLiteral("Qtde")).toDouble() > 0)
                d->linhas << std::move(l);
        }
    }
    if (!comDespesas.isEmpty()) {
        // The expense is held to the clinic by its own Cli_ID. Out_ID settles the order of
        // expenses that share a sequence number, so their positions in the messages do not change
        // between reads.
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
    // Returns before a lease is taken, and no statement is built with an empty list of keys.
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
        // The key is read first because the row is moved away on the next line.
        const qint64 guId = g.value(QStringLiteral("GuID")).toLongLong();
        dados[guId].guia = std::move(g);
    }
    // Runs after the guides are stored, since leItens needs their kinds. The keys go in whole,
    // including guides without items, as this read does not ask beforehand which have any.
    leItens(conn, cliId, dados, sel, ids, ids);
    return dados;
}

} // namespace

std::optional<Dados> le(DbConnection &conn, qint64 cliId, qint64 guId)
{
    // A single guide takes the same path as a list, so the editor's check and a lot's check pick a
    // guide's lines by the same rule. A guide that is not the clinic's gives no value at all, not
    // an empty Dados.
    QHash<qint64, Dados> dados = leVarias(conn, cliId, {guId});
    const auto d = dados.find(guId);
    if (d == dados.end())
        return std::nullopt;
    return std::move(d.value());
}

QString semAcesso(int versao)
{
    // A version TissDominios has no text for is not reported as an error: there is nothing to
    // check it against, and confere returns no failures for it either.
    if (TissDominios::textoVersao(versao).isEmpty())
        return {};
    return TissDominios::erro(versao);
}

QList<Falha> confere(const Dados &dados, int versao)
{
    // Zero means the version stored in the guide; any other number overrides it, so a guide can be
    // checked against a version it was not saved with.
    if (versao == 0)
        versao = dados.guia.value(QStringLiteral("VersaoTISS")).toInt();
    // No failures here means not checked, which the result cannot tell from a pass. recusaDe asks
    // semAcesso first, so that a known version whose codes cannot be read becomes a refusal; a new
    // caller has to do the same.
    if (TissDominios::textoVersao(versao).isEmpty() || !TissDominios::disponivel(versao))
        return {};
    const QString tipoGuia = dados.guia.value(QStringLiteral("GuTipoGuia")).toString();
    Conferencia c(versao, tipoComplexo(tipoGuia));
    if (tipoGuia == QLatin1String("C")) {
        c.confere(cabecalhoConsulta(), dados.guia);
        // the file takes the consultation's first line
        const auto primeira = std::min_element(dados.linhas.cbegin(), dados.linhas.cend(),
                                               [](const QVariantMap &a, const QVariantMap &b) {
                                                   // Chosen by key and not by place in the list, as
                                                   // confere takes any Dados, not just those leItens
                                                   // has ordered and cut to one line. A line without a
                                                   // key counts as 0 and comes first.
                                                   return a.value(QStringLiteral("GuiProcedID")).toLongLong()
                                                          < b.value(QStringLiteral("GuiProcedID")).toLongLong();
                                               });
        if (primeira != dados.linhas.cend())
            c.confere(linhaConsulta(), *primeira);
    } else if (tipoGuia == QLatin1String("S")) {
        c.confere(cabecalhoSADT(), dados.guia);
        int posicao = 0;
        for (const QVariantMap &l : dados.linhas) {
            // posicao is raised here, before the suffixes below use it. The prefix shows the
            // line's own SeqRef and the suffix its place: a first line with SeqRef 5 gives "Item 5
            // - " for the editor and " do procedimento 1" for the lot.
            const QString seq = sequencia(l, "SeqRef", ++posicao);
            const QString prefixo = QStringLiteral("Item %1 - ").arg(seq);
            c.confere(linhaSADT(), l, {kGrade, prefixo, QStringLiteral(" do procedimento %1").arg(posicao)});
            // Either the code or the name is enough to have the team checked; with both blank,
            // leftover council, UF or CBO values are not reported.
            if (!texto(l, "CodigoOpCPF").isEmpty() || !texto(l, "NomeProfissional").isEmpty())
                c.confere(
                    equipeSADT(), l,
                    {kGrade, prefixo, QStringLiteral(" do profissional da equipe do procedimento %1").arg(posicao)});
        }
        // The expenses are counted from 1 again, apart from the procedures, and their failures
        // paint the same grid key.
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
            // Checked for each line without asking whether a professional is named, unlike the
            // team of an SP/SADT line; blank values are still skipped one by one.
            c.confere(profissionalHonorario(), l,
                      {kGrade, prefixo, QStringLiteral(" do profissional do procedimento %1").arg(posicao)});
        }
    }
    // A kind other than "C", "S" and "H" reaches this point with no table run and so with no
    // failures.
    return c.falhas();
}

namespace {
QString frase(const QString &nome, const QString &valor, const QString &versaoTexto)
{
    // the participle agrees with the element's article: "a UF ... não é aceita"
    const QString aceito = nome.startsWith(QLatin1String("a ")) ? QStringLiteral("aceita") : QStringLiteral("aceito");
    // The four texts go into a single arg call, which replaces the markers in one pass; chained
    // calls would treat a "%1" typed inside a value as a marker.
    return QStringLiteral("%1 \"%2\" não é %3 na versão %4 do TISS.").arg(nome, valor, aceito, versaoTexto);
}
} // namespace

namespace {
// " Corrija o cadastro do médico Dr. X." after a value taken from a registry
QString correcao(const Falha &f)
{
    // Starts with a blank and ends with a period so it can follow a finished sentence; empty when
    // the value is the guide's own.
    return f.cadastro.isEmpty() ? QString() : QStringLiteral(" Corrija ") + f.cadastro + QLatin1Char('.');
}
} // namespace

QString mensagemEditor(const Falha &f)
{
    // Captions come with and without a colon: "UF:" stays as it is, while "15-UF" from an older
    // editor becomes "15-UF:".
    QString campo = f.campo;
    if (!campo.endsWith(QLatin1Char(':')))
        campo += QLatin1Char(':');
    return QStringLiteral("%1 o código \"%2\" não é aceito na versão %3 do TISS.")
               .arg(campo, f.valor, TissDominios::textoVersao(f.versao))
           + correcao(f);
}

QString mensagemLote(const QString &numero, const QString &paciente, const Falha &f)
{
    // The phrase is appended after the number and the patient are filled in, so the stored value
    // is never scanned for markers here.
    return QStringLiteral("Guia %1 - %2: ").arg(numero, paciente)
           + frase(f.nome, f.valor, TissDominios::textoVersao(f.versao)) + correcao(f);
}

QString mensagensLote(const QString &numero, const QString &paciente, const QList<Falha> &falhas)
{
    // One line per failure. No failures join to an empty text, which the lot functions read as a
    // guide without refusal.
    QStringList l;
    for (const Falha &f : falhas)
        l << mensagemLote(numero, paciente, f);
    return l.join(QLatin1Char('\n'));
}

namespace {

QString recusaDe(const Dados &d, qint64 guId, int versao)
{
    // Settled before semAcesso is asked, so that the access check and confere look at the same
    // version.
    if (versao == 0)
        versao = d.guia.value(QStringLiteral("VersaoTISS")).toInt();
    if (const QString sem = semAcesso(versao); !sem.isEmpty())
        return sem;
    // The number the clinic knows the guide by; the key stands in for it when the guide has none
    // yet, so the message still identifies the guide.
    QString numero = texto(d.guia, "NumGuiaPrestador");
    if (numero.isEmpty())
        numero = QString::number(guId);
    return mensagensLote(numero, texto(d.guia, "NomePaciente"), confere(d, versao));
}

} // namespace

QString recusaNoLote(DbConnection &conn, qint64 cliId, qint64 guId, int versao)
{
    const std::optional<Dados> d = le(conn, cliId, guId);
    // A guide that is not found gives the same empty text as one without refusals, so the caller
    // must already know that the guide exists.
    return d ? recusaDe(*d, guId, versao) : QString();
}

namespace {

QHash<qint64, QString> recusasDe(const QHash<qint64, Dados> &dados, int versao)
{
    QHash<qint64, QString> recusas;
    // Guides without a refusal are left out, so a caller tests whether the key is present and an
    // empty result means nothing was refused.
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
    // Still held when the overload called at the end takes its own lease on the same connection,
    // so leases must be able to nest.
    DbConnection::Lease lease(conn);
    QVariantList ids;
    for (const qint64 guId : guias)
        ids << guId;
    QHash<qint64, QVariantMap> lidas;
    // The statement has to name the guide table G, because colunasDaConferencia writes its columns
    // and subqueries for that alias. A key listed twice still gives one row.
    for (QVariantMap &g :
         linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT ") + colunasDaConferencia()
                                                + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                                                                 "WHERE G.Cli_ID = :cli AND G.GuID IN (:gus)"))
                    .param(QStringLiteral("cli"), cliId)
                    .param(QStringLiteral("gus"), ids)
                    .abre())) {
        // Read before the row is moved into the hash.
        const qint64 guId = g.value(QStringLiteral("GuID")).toLongLong();
        lidas.insert(guId, std::move(g));
    }
    return recusasNoLote(conn, cliId, lidas, versao);
}

QString colunasDaConferencia()
{
    // The two flags tell whether the guide has any line or expense row, so the item reads can
    // leave out guides without them. ComLinhas counts lines of quantity 0 as well; leItens sorts
    // those out later.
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
        // Stays valid through this turn because nothing else is added to the hash until the next
        // guide.
        Dados &d = dados[g.key()];
        d.guia = g.value();
        // The flag is taken out, not just read, so the row keeps nothing but guide columns. A row
        // read without colunasDaConferencia has no flag, which counts as 0: its lines would go
        // unchecked. With 50 guides of which 3 have expenses, the expenses read gets 3 keys.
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

std::optional<LotesAntigosSql::Tipo> tipoAntigo(const QString &tipo)
{
    // The letters of the older guides: "E" is SP/SADT here, and the newer "S" is not accepted. Any
    // other letter gives no kind, and the callers then read nothing.
    if (tipo == QLatin1String("C"))
        return LotesAntigosSql::Tipo::Consulta;
    if (tipo == QLatin1String("E"))
        return LotesAntigosSql::Tipo::SADT;
    if (tipo == QLatin1String("H"))
        return LotesAntigosSql::Tipo::Honorario;
    return std::nullopt;
}

} // namespace

void poeCadastrosAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, QVariantMap &guia)
{
    const auto t = tipoAntigo(tipo);
    // The fee header table takes no value from a doctor's registry, so a fee guide is left
    // untouched.
    if (!t || *t == LotesAntigosSql::Tipo::Honorario)
        return;
    const bool consulta = *t == LotesAntigosSql::Tipo::Consulta;
    // Fetches what the older header tables expect beside the guide's own columns. The guide must
    // already carry the doctor's key, Med_ID for a consultation or Med_IDSolicitante for SP/SADT;
    // a missing key is sought as 0.
    QSqlQuery q =
        SqlComando::seleciona(conn, consulta ? LotesAntigosSql::kMedicoConsulta : LotesAntigosSql::kMedicoSolicitante)
            .param(QStringLiteral("med"),
                   guia.value(consulta ? QStringLiteral("Med_ID") : QStringLiteral("Med_IDSolicitante")).toLongLong())
            .param(QStringLiteral("cli"), cliId)
            .abre();
    // The column names are taken whether or not a row follows, because they are needed to blank
    // the values. Otherwise a guide whose doctor was changed would keep the previous doctor's
    // council and UF.
    const QSqlRecord r = q.record();
    const bool achou = q.next();
    // a doctor that is not there leaves the values empty, as the writer's join does
    for (int i = 0; i < r.count(); ++i)
        guia.insert(r.fieldName(i), achou ? q.value(i) : QVariant());
}

int versaoAntiga(const QString &opVersaoTiss)
{
    const int v = TissVersionCode(opVersaoTiss);
    // Codes 1 to 6 are kept; a 7 or higher gives 0, the same as no version, and recusaNoLoteAntigo
    // then checks nothing.
    return v >= 1 && v <= 6 ? v : 0;
}

int versaoAntigaDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId)
{
    // The older guides take their version from the operator's registry as it stands now, not from
    // the guide, so changing the operator's version changes what the next check accepts.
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
    // Emptied before the kind is looked at, so a consultation or an unknown kind ends with no
    // items instead of those of an earlier read. d.guia is not touched.
    d.linhas.clear();
    d.despesas.clear();
    const auto t = tipoAntigo(tipo);
    if (!t || *t == LotesAntigosSql::Tipo::Consulta)
        return;
    using LotesAntigosSql::Escolha;
    // The same Escolha both shapes the statement, through por, and binds its values, through
    // vincula; mixing two would leave the text and the values out of step.
    const Escolha escolha = Escolha::dasGuias(cliId, {codigo});
    d.linhas =
        linhas(LotesAntigosSql::vincula(SqlComando::seleciona(conn, LotesAntigosSql::linhas(*t, escolha.por)), escolha)
                   .abre());
    // Expenses are read for SP/SADT alone; confereAntigaEm looks at none for a fee guide.
    if (*t == LotesAntigosSql::Tipo::SADT)
        d.despesas = linhas(
            LotesAntigosSql::vincula(SqlComando::seleciona(conn, LotesAntigosSql::despesas(escolha.por)), escolha)
                .abre());
}

std::optional<Dados> leAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo)
{
    const auto t = tipoAntigo(tipo);
    if (!t)
        return std::nullopt;
    DbConnection::Lease lease(conn);
    using LotesAntigosSql::Escolha;
    const Escolha escolha = Escolha::dasGuias(cliId, {codigo});
    const QList<QVariantMap> guia = linhas(
        LotesAntigosSql::vincula(SqlComando::seleciona(conn, LotesAntigosSql::guias(*t, escolha.por)), escolha).abre());
    // Also the answer for a guide of another clinic, as the choice is made by clinic and key
    // together.
    if (guia.isEmpty())
        return std::nullopt;
    Dados d;
    d.guia = guia.first();
    leItensAntiga(conn, cliId, tipo, codigo, d);
    return d;
}

namespace {

// A row of the editor's values or of a read, by column name.
class FilaMapa : public FilaAntiga
{
public:
    // Keeps a pointer and no copy, so the map must outlive this object and must not be a
    // temporary.
    explicit FilaMapa(const QVariantMap &m) : m_mapa(&m) {}
    QVariant valor(const char *coluna) const override { return m_mapa->value(QLatin1String(coluna)); }

private:
    const QVariantMap *m_mapa;
};

QString textoDe(const QVariant &v)
{
    return v.isNull() ? QString() : myProcs::Alltrim(v.toString());
}

// The older guide's coded values into `c`, wherever the writer takes them, in the guide's order.
void confereAntigaEm(Conferencia &c, const QString &tipo, const FilaAntiga &guia,
                     const QList<const FilaAntiga *> &linhas, const QList<const FilaAntiga *> &despesas)
{
    // Turns a row into the reader that Conferencia::confere calls. It holds the row by reference,
    // which is enough because each reader is used up in the call it is made for.
    const auto ler = [](const FilaAntiga &f) { return [&f](const char *coluna) { return f.valor(coluna); }; };
    if (tipo == QLatin1String("C")) {
        c.confere(cabecalhoAntigaConsulta(), ler(guia));
    } else if (tipo == QLatin1String("E")) {
        c.confere(cabecalhoAntigaSADT(), ler(guia));
        int posicao = 0;
        for (const FilaAntiga *l : linhas) {
            // The place in the list serves both the prefix and the suffix; unlike the newer
            // guides, no sequence stored in the row is used.
            const QString seq = QString::number(++posicao);
            const QString prefixo = QStringLiteral("Item %1 - ").arg(seq);
            c.confere(linhaAntigaSADT(), ler(*l),
                      {QStringLiteral("Procedimentos"), prefixo, QStringLiteral(" do procedimento %1").arg(seq)});
            // The doctor's name alone decides whether the team is checked, tested after accents
            // and outer blanks are removed; a code without a name is not enough, as it would be in
            // a newer guide.
            if (!myProcs::Alltrim(myProcs::RemoveAcentos(l->valor("Med_Nome").toString())).isEmpty())
                c.confere(equipeAntigaSADT(), ler(*l),
                          {QStringLiteral("Procedimentos"), prefixo,
                           QStringLiteral(" do profissional da equipe do procedimento %1").arg(seq)});
        }
        // The expenses have their own count, starting at 1.
        posicao = 0;
        for (const FilaAntiga *d : despesas) {
            const QString seq = QString::number(++posicao);
            c.confere(despesaAntigaSADT(), ler(*d),
                      {QStringLiteral("Despesas"), QStringLiteral("Despesa %1 - ").arg(seq),
                       QStringLiteral(" da despesa %1").arg(seq)});
        }
    } else if (tipo == QLatin1String("H")) {
        c.confere(cabecalhoAntigaHonorario(), ler(guia));
        int posicao = 0;
        for (const FilaAntiga *l : linhas) {
            const QString seq = QString::number(++posicao);
            const QString prefixo = QStringLiteral("Item %1 - ").arg(seq);
            c.confere(linhaAntigaHonorario(), ler(*l),
                      {QStringLiteral("Procedimentos"), prefixo, QStringLiteral(" do procedimento %1").arg(seq)});
            // Here the professional's code decides, not the name as in SP/SADT, so a fee line
            // without Hon_CodOpCPF has its degree, council, UF and CBO left alone.
            if (!textoDe(l->valor("Hon_CodOpCPF")).isEmpty())
                c.confere(profissionalAntigaHonorario(), ler(*l),
                          {QStringLiteral("Procedimentos"), prefixo,
                           QStringLiteral(" do profissional do procedimento %1").arg(seq)});
        }
    }
}

// The failures with the older editor's captions for the guide's own boxes.
QList<Falha> comLegendasAntigas(QList<Falha> falhas)
{
    // For the guide's own boxes the tables hold the box name, so campo arrives as "lbMedCRMUF" and
    // leaves as "15-UF", while legenda keeps the box name for painting. Failures of lines are
    // known by the words "Item " and "Despesa " at their start, so the prefixes in confereAntigaEm
    // must keep them.
    for (Falha &f : falhas)
        if (!f.campo.startsWith(QLatin1String("Item ")) && !f.campo.startsWith(QLatin1String("Despesa ")))
            f.campo = legendaAntiga(f.legenda);
    return falhas;
}

bool conferivelAntiga(int versao)
{
    // The version must be known and its codes readable; both the one-off check and
    // ConferenciaAntiga ask this, so they skip the same versions.
    return !TissDominios::textoVersao(versao).isEmpty() && TissDominios::disponivel(versao);
}

QString complexoAntigo(const QString &tipo)
{
    return tipoComplexo(tipo == QLatin1String("E") ? QStringLiteral("S") : tipo);
}

} // namespace

QList<Falha> confereAntiga(const QString &tipo, const Dados &dados, int versao)
{
    // As in confere, an unchecked version gives an empty list; recusaNoLoteAntigo asks semAcesso
    // before it trusts one.
    if (!conferivelAntiga(versao))
        return {};
    Conferencia c(versao, complexoAntigo(tipo));
    const FilaMapa guia(dados.guia);
    // every row's view made first, then pointed at: the lists do not move meanwhile
    std::vector<FilaMapa> linhas, despesas;
    for (const QVariantMap &l : dados.linhas)
        linhas.emplace_back(l);
    for (const QVariantMap &d : dados.despesas)
        despesas.emplace_back(d);
    QList<const FilaAntiga *> pLinhas, pDespesas;
    for (const FilaMapa &l : linhas)
        pLinhas << &l;
    for (const FilaMapa &d : despesas)
        pDespesas << &d;
    confereAntigaEm(c, tipo, guia, pLinhas, pDespesas);
    return comLegendasAntigas(c.tomaFalhas());
}

namespace {

// What a ConferenciaAntiga keeps between guides. Whether the version can be checked is settled
// once, at construction, so codes that become readable later need a new object.
struct EstadoAntiga : ConferenciaAntiga::Estado
{
    EstadoAntiga(const QString &t, int versao)
        : tipo(t), ativa(conferivelAntiga(versao)), conferencia(versao, complexoAntigo(t))
    {}
    QString tipo;
    bool ativa = false;
    // the types and codes it has looked up stay with it; the failures of each guide are taken
    Conferencia conferencia;
};

} // namespace

ConferenciaAntiga::ConferenciaAntiga(const QString &tipo, int versao) : d(std::make_unique<EstadoAntiga>(tipo, versao))
{}

ConferenciaAntiga::~ConferenciaAntiga() = default;

// Const for the caller, yet it fills the lookups and the failure list of the shared state, so one
// object must not serve two threads at once. Reusing it over a lot of one kind and version is what
// saves the repeated lookups of confereAntiga.
QList<Falha> ConferenciaAntiga::confere(const FilaAntiga &guia, const QList<const FilaAntiga *> &linhas,
                                        const QList<const FilaAntiga *> &despesas) const
{
    // The cast holds because the constructor puts nothing but an EstadoAntiga in d.
    auto &e = static_cast<EstadoAntiga &>(*d);
    if (!e.ativa)
        return {};
    confereAntigaEm(e.conferencia, e.tipo, guia, linhas, despesas);
    return comLegendasAntigas(e.conferencia.tomaFalhas());
}

QString recusaNoLoteAntigo(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo)
{
    const std::optional<Dados> d = leAntiga(conn, cliId, tipo, codigo);
    if (!d)
        return {};
    const bool honorario = tipo == QLatin1String("H");
    // Read from the operator named in the guide's row, so the guide has to be read first.
    const int versao = versaoAntigaDaOperadora(conn, cliId, d->guia.value(QStringLiteral("Op_ID")).toLongLong());
    // An operator without a version from 1 to 6 ends here with no refusal, before semAcesso is
    // asked.
    if (versao == 0)
        return {};
    if (const QString sem = semAcesso(versao); !sem.isEmpty())
        return sem;
    // Fee guides keep their number in another column; a blank one is replaced by the key, as for
    // the newer guides.
    QString numero = texto(d->guia, honorario ? "Hon_NumGuia" : "Con_NumGuia");
    if (numero.isEmpty())
        numero = QString::number(codigo);
    return mensagensLote(numero, texto(d->guia, "Pac_Nome"), confereAntiga(tipo, *d, versao));
}

} // namespace GuiaDominios
