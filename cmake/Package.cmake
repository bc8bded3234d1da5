# The Debian package of the installed layout (scripts/package runs CPack). The
# libraries the programs link come from dpkg-shlibdeps; the Qt platform plugins and
# the opener of the help pages are named here, as no program links them.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "proplens")
set(CPACK_PACKAGE_VENDOR "CorvalenDesigns")
set(CPACK_PACKAGE_CONTACT "CorvalenDesigns <support@corvalendesigns.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "budgets, actuals and performance of investment property")
set(CPACK_PACKAGE_DESCRIPTION
    "Proplens keeps a one-year budget for every residential investment property
(the purchase, its closing costs and their funding, the loans, rent, occupancy
and ongoing costs) and derives the loan repayments, yearly performance figures
and risk tests from it. It keeps a journal of the actual transactions, a
history of the years, portfolios, duty and tax tables, reports and exports.
The package holds the program, its backup utility, its updater and the
command-line companion proplens-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
