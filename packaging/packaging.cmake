# What an installation of Tessvane holds, and the Debian package CPack makes of it. The package
# is what `cmake --install` puts in place, under /usr: the program, its desktop entry, AppStream
# metadata, icons, manual page and documentation, nothing more.
include(GNUInstallDirs)

set(TESSVANE_APP_ID org.tessvane.Tessvane)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(packaging_build_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_build_dir})

install(TARGETS tessvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compilers' notes, as Debian's own tools do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tessvane\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${packaging_dir}/${TESSVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${TESSVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/tessvane_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tessvane.png)
endforeach()

# Debian keeps manual pages and changelogs compressed; gzip -n leaves the name and time out,
# so every run gives the same bytes. They are made when the build is configured, so that an
# install finds them however little of the build was built.
foreach(document tessvane.1 changelog)
  execute_process(COMMAND gzip -9nc ${packaging_dir}/${document}
                  OUTPUT_FILE ${packaging_build_dir}/${document}.gz
                  RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "cannot compress packaging/${document}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging_dir}/${document})
endforeach()
install(FILES ${packaging_build_dir}/tessvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_build_dir}/changelog.gz ${packaging_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Tessvane maintainers <maintainers@users.noreply.c-seed-a6733043.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lay a small picture over a large one and save it as BMP")
set(CPACK_PACKAGE_DESCRIPTION
  "Tessvane composes one picture out of two: a large picture of 100 x 100\n"
  "pixels and a small one of 30 x 45 pixels, laid over the large one at a\n"
  "fixed place. It saves the result as a 24-bit BMP file.\n"
  "\n"
  "It reads JPEG, BMP, GIF (animated GIFs play in their box), ICO, CUR and\n"
  "PCX pictures, recognised by their content. The interface is in Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the libraries the program links; the Chinese texts need a CJK font,
# which nothing links. Qt's translations put the file dialog's and the message boxes' own texts
# in the user's language; without them those texts are English and all else works.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
