#pragma once
// The rules of the new-guide assistant (a guide made without appointment): its two queries,
// the specialty choice that follows the doctor, and each page's checks with their messages.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace NovaGuia {

inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

// The patient's first and second insurance (:pPacCodigo, :pCliID).
extern const QString kSqlPacConv;
// The clinic's active doctors with their two CBO codes and titles (:pCliID); the second title
// arrives as Cbo_Descricao_1.
extern const QString kSqlMedicos;

// The specialty radios after a change of doctor: a radio shows when its CBO has a title.
struct Especialidades
{
    enum class Selecao { Mantem, Primeira, Segunda, Nenhuma };
    bool mostraPrimeira = false;
    bool mostraSegunda = false;
    QString textoPrimeira; // "Cbo_Codigo - title"
    QString textoSegunda;
    Selecao selecao = Selecao::Nenhuma;
};
Especialidades especialidades(const QVariant &cbo1, const QVariant &descricao1, const QVariant &cbo2,
                              const QVariant &descricao2);

enum class Pagina { Guia, Paciente, Profissional, Data };

// What the pages hold when "Próximo>>" is pressed.
struct Estado
{
    QString tipoGuia;       // "C", "S", "H" or empty
    QString nomePaciente;   // as shown
    QVariant operadora;     // the key chosen in the operator lookup (null: none)
    QString textoOperadora; // the text the lookup shows
    QVariant opPaciente1;   // the patient's Op_CodOP
    QVariant opPaciente2;   // the patient's Op_CodOP2
    QVariant medico;        // the key of the doctor shown (null: none)
    QString textoMedico;
    bool especialidadeMarcada = false;
    QString data; // the date edit's text
};

// The page's check, in order: the message of the first that fails, or nullopt to go on.
std::optional<QString> confere(Pagina pagina, const Estado &estado);

// The date typed on the last page (invalid when empty or not a day).
QDate dataExecucao(const QString &texto);

} // namespace NovaGuia
