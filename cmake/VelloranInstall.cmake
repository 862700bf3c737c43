# The program's own read-only files, the desktop integration and the Debian
# package. Run from the build tree, the program folder is the executable's
# folder, so the read-only files are copied there; installed, they live in
# <prefix>/share/velloran.
set(VELLORAN_APP_ID com.example.velloran.Velloran)

# Installing and packaging take what is built and never start a build of
# every target (the test suite included): build first, then install or run
# cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(VELLORAN_PROGRAM_FILES
    ${CMAKE_SOURCE_DIR}/data/header.sav
    ${CMAKE_SOURCE_DIR}/data/message2.wav
    ${CMAKE_SOURCE_DIR}/data/TERMS.DAT)

get_target_property(velloran_build_folder velloran BINARY_DIR)
foreach(file ${VELLORAN_PROGRAM_FILES})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${velloran_build_folder}/${name} COPYONLY)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/packaging/${VELLORAN_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VELLORAN_APP_ID}.metainfo.xml @ONLY)

install(FILES ${VELLORAN_PROGRAM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/velloran)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VELLORAN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VELLORAN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELLORAN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the Debian changelog are installed compressed, as
# Debian policy asks: gzip -9n keeps no name or time stamp, so the package
# is the same from build to build.
function(velloran_gzip source target)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
velloran_gzip(${CMAKE_SOURCE_DIR}/packaging/velloran.1 ${CMAKE_BINARY_DIR}/packaging/velloran.1.gz)
velloran_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/velloran.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velloran)

# The Debian package: the shared libraries' packages are found by
# dpkg-shlibdeps; xdg-utils sends e-mail with an attachment, and the
# metric-compatible fonts keep printed invoices in their columns.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velloran)
set(CPACK_PACKAGE_VENDOR Velloran)
set(CPACK_PACKAGE_CONTACT "Velloran <support@velloran.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Invoicing for a small business")
# Debian wraps nothing: each line of the long description stays under 80
# characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Writes, stores, prints and e-mails invoices, keeps customer and product
lists, and looks back over the invoices through a find dialog, a sales
journal and a profit analysis.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.velloran.example.com)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
