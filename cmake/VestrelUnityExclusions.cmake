# The sources compiled on their own, outside their target's unity batches (cmake/VestrelBuild.cmake):
# each clashes with another file of its target when the two share one translation unit. Paths from
# the source root, one a line, with the reason. A file that joins a batch and clashes (a helper or
# constant of the same name in another file's anonymous namespace, a using-directive that makes a
# name ambiguous) is added here; renaming the helper and taking the line out is the better mend.
set(VESTREL_UNITY_EXCLUDED
  src/archive/DriveOperacoes.cpp                 # object()/isObject() helpers, as in another file of the library
  src/guides/forms/print/ImpOutrasDespv300.cpp   # kMinPt, as in another print layout
  src/guides/forms/print/ImpSADTRFaturamento.cpp # a name another print layout defines breaks a template argument
  src/scheduling/AgendamentoGravacao.cpp         # kTable, as in another file of the library
  src/shell/forms/Login.cpp                      # kCaption, as in frmConfiguracoes.cpp
  src/shell/forms/frmConfiguracoes.cpp           # kCaption, as in Login.cpp
  src/shell/forms/frmMensagensWhatsApp.cpp       # named<W>(), as in another form of the library
  tests/support/HttpDouble.cpp                   # methodName(), as in another file of the test support
  tests/support/TestDatabase.cpp                 # run() overloads clash with another file's run()
)
